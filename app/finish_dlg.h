#pragma once
// The dialog after a run that converted files: lists the outputs and opens
// one of them, or its folder with the file selected.

#include <QDialog>
#include <QStringList>

class QLabel;
class QListWidget;
class QPushButton;

namespace malvo {

class CFinishDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CFinishDlg(QWidget* parent = nullptr);

  /// Destination folder of the run; set by Convert.
  QString outputFolder;
  /// File names of the run's outputs, appended as files are converted; emptied when the dialog closes.
  QStringList convertedFiles;

  /// Fills the list from convertedFiles (sorted) and selects its first entry.
  void Fill();
  /// Fills the list and shows the dialog modal to its parent, without waiting.
  void Show();
  QStringList ListedFiles() const;

  /// Open File and Open Folder.
  void OpenFile();
  void OpenFolder();

  void reject() override;

 private:
  QString PathOf(const QString& name) const;

  QLabel* picture_;
  QLabel* heading_;
  QListWidget* list_;
  QPushButton* openFile_;
  QPushButton* openFolder_;
  QPushButton* close_;
};

}  // namespace malvo
