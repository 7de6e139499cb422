#pragma once
// The Settings dialog: shows and edits the seven preferences, stores them
// when confirmed with OK.

#include <QDialog>
#include <array>

#include "convert/settings.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace malvo {

class MyConvertPara;

class CSettingDlg : public QDialog {
  Q_OBJECT

 public:
  /// `para` (not owned) holds the program's preferences.
  explicit CSettingDlg(MyConvertPara& para, QWidget* parent = nullptr);

  /// Loads the stored preferences into the controls (before every showing).
  void Load();
  /// Selects the first entries and the program's folder; nothing is stored.
  void OnDefault();
  void OnBrowse();
  /// The texts the controls show.
  Preferences Texts() const;
  /// The program's folder with a trailing separator (the log folder's default).
  static QString ProgramFolder();

  /// The list of a preference, by its value name ("DocFormat"); null for the log folder.
  QComboBox* List(const char* valueName) const;
  QLineEdit* LogFolderEdit() const { return logFolder_; }
  QPushButton* DefaultButton() const { return default_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

  /// Stores the texts and ends the dialog with OK.
  void accept() override;

 private:
  void Show(const Preferences& texts);

  MyConvertPara& para_;  ///< not owned
  std::array<QComboBox*, 7> lists_{};  ///< in PreferenceTable order; null for the log folder
  QLineEdit* logFolder_;
  QPushButton* browse_;
  QPushButton* default_;
  QPushButton* cancel_;
  QPushButton* ok_;
};

}  // namespace malvo
