#pragma once
// The convert page: the file list, page range, output format, destination,
// Convert/Stop, status line and progress bar. It starts the conversion
// worker on a thread and follows its reports.

#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>

#include "app/conversion_thread.h"
#include "app/list_ctrl_ex.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace malvo {

class CBmpProgCtrl;
class CEditEx;
class CEnableEdit;
class CFinishDlg;
class MyConvertPara;

class CConvertDlg : public QWidget {
  Q_OBJECT

 public:
  /// `para` (not owned) is the program's conversion parameters and options;
  /// `exporter` (not owned, may be null) writes Word documents.
  CConvertDlg(MyConvertPara& para, IDocExporter* exporter, QWidget* parent = nullptr);
  ~CConvertDlg() override;

  /// "1,234,567 Byte": the size with a "," between groups of three digits.
  static QString FormatFileSize(qint64 bytes);

  /// Adds one file (duplicate test, page count, password prompt, row).
  EAddResult AddFile(const QString& path, bool duplicateMessage);
  /// Adds the files as the Add File(s) dialog does (destination from their folder).
  void AddFiles(const QStringList& paths);
  /// Selects the output format from the DocFormat option ("doc" exactly: Word, else RTF).
  void SetFormatFromOptions();
  /// Disables (false) or re-enables the inputs as a run starts or ends.
  void SetControlsEnabled(bool enable);
  /// Stops the run in progress without asking (the window is closing).
  void StopRun();
  /// True while a run is in progress.
  bool Running() const;

  // The handlers of the page's buttons.
  void OnAddFiles();
  void OnRemove();
  void OnRemoveAll();
  void OnBrowse();
  void OnConvert();

  // The controls, for the main window and the tests.
  CListCtrlEx* List() const { return list_; }
  QPushButton* AddButton() const { return add_; }
  QPushButton* RemoveButton() const { return remove_; }
  QPushButton* RemoveAllButton() const { return removeAll_; }
  QPushButton* BrowseButton() const { return browse_; }
  QPushButton* ConvertButton() const { return convert_; }
  QRadioButton* AllPagesRadio() const { return allPages_; }
  QRadioButton* PageNumberRadio() const { return pageNumber_; }
  QRadioButton* RtfRadio() const { return rtf_; }
  QRadioButton* DocRadio() const { return doc_; }
  QRadioButton* DocxRadio() const { return docx_; }
  /// The output format the radios choose.
  EOutputFormat ChosenFormat() const;
  CEditEx* PageEdit() const { return pages_; }
  QLineEdit* DestinationEdit() const { return destination_; }
  CEnableEdit* StatusEdit() const { return status_; }
  CBmpProgCtrl* Progress() const { return progress_; }
  CFinishDlg* FinishDialog() const { return finish_; }
  /// The first and last control in keyboard order.
  QWidget* FirstControl() const;
  QWidget* LastControl() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Build();
  /// While a run goes on: says so ("Working now,Hold for a moment!") and returns true.
  bool RefuseWhileRunning();
  /// Sets the Convert/Stop button's caption and its accessible name with it.
  void SetConvertCaption(const QString& caption);
  void UpdateRemoveButton();
  void OnFilesDropped();
  void OnPageRangeChanged();
  void StartThread(RunRequest request);
  void AskStop();
  void ResetAfterStop();
  void OnProgress(int percent);
  void OnStatus(const QString& text);
  void OnReplaceAsked(const QString& target);
  void OnConverted(const QString& sourcePath, const QString& outputPath);
  void OnFailed(const QString& sourcePath, const QString& message);
  void OnRunFinished(bool anyConverted);
  void OnRunMessage(const QString& text, const QString& caption);
  void OnThreadFinished();
  void OnEndTimer();

  MyConvertPara& para_;     ///< not owned
  IDocExporter* exporter_;  ///< not owned, may be null

  CListCtrlEx* list_;
  QPushButton* add_;
  QPushButton* remove_;
  QPushButton* removeAll_;
  QRadioButton* allPages_;
  QRadioButton* pageNumber_;
  CEditEx* pages_;
  QRadioButton* rtf_;
  QRadioButton* doc_;
  QRadioButton* docx_;
  QLineEdit* destination_;
  QPushButton* browse_;
  CEnableEdit* status_;
  CBmpProgCtrl* progress_;
  QPushButton* convert_;
  CFinishDlg* finish_;

  std::unique_ptr<CConversionThread> thread_;  ///< the worker of the run, also while a stopped run winds down
  std::optional<RunRequest> pendingRun_;       ///< a run that waits for a stopped one to end
  QStringList failures_;                       ///< "file: cause" of the files the run could not convert
  QStringList notices_;                        ///< "file: page N: ..." of pages whose text was not recognised
  bool stopAsked_ = false;                     ///< the Stop question is open
};

}  // namespace malvo
