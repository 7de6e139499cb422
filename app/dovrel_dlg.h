#pragma once
// The main window: the header picture with the Settings, Help and About
// buttons, and the convert page below it.

#include <QWidget>

namespace malvo {

class CAboutDlg;
class CConvertDlg;
class CSettingDlg;
class CTransParentButton;
class IDocExporter;
class MyConvertPara;

class CDovrelDlg : public QWidget {
  Q_OBJECT

 public:
  /// `para` and `exporter` (may be null) are not owned and outlive the window.
  CDovrelDlg(MyConvertPara& para, IDocExporter* exporter, QWidget* parent = nullptr);
  ~CDovrelDlg() override;

  CConvertDlg* Page() const { return page_; }
  CSettingDlg* SettingsDialog() const { return settings_; }
  CTransParentButton* SettingsButton() const { return settingsButton_; }
  CTransParentButton* HelpButton() const { return helpButton_; }
  CTransParentButton* AboutButton() const { return aboutButton_; }

  void OnSettings();
  void OnHelp();
  void OnAbout();

  /// The bundled help page: share/malvo-pdf2word/help beside the program's folder.
  static QString HelpPagePath();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void ShowWorking();

  MyConvertPara& para_;  ///< not owned
  CConvertDlg* page_;
  CSettingDlg* settings_;
  CTransParentButton* settingsButton_;
  CTransParentButton* helpButton_;
  CTransParentButton* aboutButton_;
  int headerHeight_;  ///< the header picture ends at the line 40 dialog units down
};

}  // namespace malvo
