/*
 * The convert page: a file list with add and remove buttons, page-range and format options, a
 * destination folder, status text, a progress bar, and a Convert button that reads Stop during a
 * run. Convert copies the page's choices into a RunRequest, and StartThread fills the shared para_
 * and starts a CConversionThread. Progress, status and replace questions arrive through para_'s
 * signals, per-file results through the thread's signals. Each of their slots checks
 * para_.running, so reports from a stopped run are dropped. A run pressed while a stopped thread
 * winds down waits in pendingRun_ until OnThreadFinished.
 */
#include "app/convert_dlg.h"

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTimer>

#include "app/bmp_prog_ctrl.h"
#include "app/dialog_units.h"
#include "app/edit_ex.h"
#include "app/enable_edit.h"
#include "app/finish_dlg.h"
#include "app/my_convert_para.h"
#include "app/ui_services.h"
#include "convert/convert_doc.h"

namespace malvo {

namespace {

constexpr const char* kWorkingNow = "Working now,Hold for a moment!";
constexpr const char* kStatusNotStarted = "Not started.";
constexpr const char* kStatusReady = "Ready";
constexpr int kEndTimerMs = 1000;  ///< delay between the end of a run and the finish dialog

/// The folder of `path` with a trailing separator.
QString FolderWithSeparator(const QString& folder) {
  // Qt paths use '/', so "/home/a/pdf" becomes "/home/a/pdf/", and a folder that already ends in
  // '/' is returned unchanged.
  return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

}  // namespace

CConvertDlg::CConvertDlg(MyConvertPara& para, IDocExporter* exporter, QWidget* parent)
    : QWidget(parent), para_(para), exporter_(exporter) {
  Build();
  // These reports come from the worker during a run.
  connect(&para_, &MyConvertPara::Progress, this, &CConvertDlg::OnProgress);
  connect(&para_, &MyConvertPara::Status, this, &CConvertDlg::OnStatus);
  connect(&para_, &MyConvertPara::ReplaceAsked, this, &CConvertDlg::OnReplaceAsked);
}

CConvertDlg::~CConvertDlg() {
  // A run still going is stopped at its next check; its output is discarded.
  if (thread_) {
    // Waiting here keeps the worker from reporting to a page that no longer exists. After that,
    // the thread's own destructor finds it already stopped.
    para_.RequestStop();
    thread_->wait();
  }
}

void CConvertDlg::Build() {
  setObjectName(QStringLiteral("convertPage"));
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::Base, Qt::white);
  white.setColor(QPalette::WindowText, QColor(0x20, 0x20, 0x20));
  white.setColor(QPalette::Text, QColor(0x20, 0x20, 0x20));
  white.setColor(QPalette::ButtonText, QColor(0x20, 0x20, 0x20));
  setPalette(white);

  CDialogUnits du(font());
  QFont bold = font();
  bold.setBold(true);
  auto label = [&](const QString& text, const QRect& area, bool isBold) {
    auto* widget = new QLabel(text, this);
    if (isBold) widget->setFont(bold);
    PlaceFitting(widget, area);
    return widget;
  };
  // Frames first, so that they lie under the controls they hold.
  // The Options frame is 10 units taller than the original's, for the third format.
  auto* options = new QGroupBox(QStringLiteral("Options:"), this);
  // Every rectangle is given in dialog units, which CDialogUnits scales from the font, so the
  // layout grows with the font size.
  options->setGeometry(du.Rect(6, 105, 400, 66));
  auto* saveTo = new QGroupBox(QStringLiteral("Save File(s) to:"), this);
  saveTo->setGeometry(du.Rect(6, 177, 400, 44));

  label(QStringLiteral("Convert PDF to Word/RTF"), du.Rect(6, 6, 136, 10), true);
  label(QStringLiteral("You can add more than one file at a time for conversion"), du.Rect(6, 17, 288, 10), false);
  list_ = new CListCtrlEx(this);
  list_->setGeometry(du.Rect(6, 28, 295, 66));
  add_ = new QPushButton(QStringLiteral("Add File(s)"), this);
  PlaceFitting(add_, du.Rect(314, 28, 63, 14));
  remove_ = new QPushButton(QStringLiteral("Remove"), this);
  PlaceFitting(remove_, du.Rect(314, 49, 63, 14));
  removeAll_ = new QPushButton(QStringLiteral("Remove All"), this);
  PlaceFitting(removeAll_, du.Rect(314, 70, 63, 14));

  label(QStringLiteral("Page Range"), du.Rect(22, 118, 62, 10), true);
  allPages_ = new QRadioButton(QStringLiteral("All Pages"), this);
  PlaceFitting(allPages_, du.Rect(22, 134, 45, 10));
  pageNumber_ = new QRadioButton(QStringLiteral("Page Number:"), this);
  PlaceFitting(pageNumber_, du.Rect(22, 145, 58, 10));
  pages_ = new CEditEx(this);
  pages_->setAccessibleName(QStringLiteral("Page Number:"));
  pages_->setPlaceholderText(QStringLiteral("1,3,5-7"));
  QRect pagesArea = du.Rect(83, 144, 93, 12);
  // If the "Page Number:" radio is wider than its slot, the page box is moved right to keep a
  // 3-unit gap after it.
  pagesArea.moveLeft(std::max(pagesArea.left(), pageNumber_->geometry().right() + du.X(3)));
  PlaceFitting(pages_, pagesArea);
  label(QStringLiteral("Output File Format"), du.Rect(236, 118, 95, 10), true);
  rtf_ = new QRadioButton(QStringLiteral("Rich Text Format(*.rtf)"), this);
  PlaceFitting(rtf_, du.Rect(240, 134, 95, 10));
  doc_ = new QRadioButton(QStringLiteral("Word Document(*.doc)"), this);
  PlaceFitting(doc_, du.Rect(240, 145, 91, 10));
  docx_ = new QRadioButton(QStringLiteral("Word Document(*.docx)"), this);
  PlaceFitting(docx_, du.Rect(240, 156, 95, 10));
  // Button groups are exclusive by default, so checking one radio unchecks the others in its
  // group.
  auto* pageGroup = new QButtonGroup(this);
  pageGroup->addButton(allPages_);
  pageGroup->addButton(pageNumber_);
  auto* formatGroup = new QButtonGroup(this);
  formatGroup->addButton(rtf_);
  formatGroup->addButton(doc_);
  formatGroup->addButton(docx_);
  // Tab enters a group of radios at its checked one; the arrow keys move within it.
  for (QButtonGroup* group : {pageGroup, formatGroup}) {
    // Only the checked radio of a group takes Tab focus; the others can still be clicked. This
    // connection must exist before the setChecked calls at the end of Build.
    connect(group, &QButtonGroup::buttonToggled, this, [](QAbstractButton* button, bool checked) {
      button->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
    });
  }

  QLabel* destinationLabel =
      label(QStringLiteral("Select destination folder for the output file(s)."), du.Rect(22, 190, 204, 8), false);
  destination_ = new QLineEdit(this);
  destination_->setAccessibleName(QStringLiteral("Destination folder"));
  destinationLabel->setBuddy(destination_);
  PlaceFitting(destination_, du.Rect(22, 201, 256, 14));
  browse_ = new QPushButton(QStringLiteral("Browse"), this);
  PlaceFitting(browse_, du.Rect(287, 201, 63, 14));

  QLabel* statusLabel = label(QStringLiteral("Status"), du.Rect(6, 233, 88, 10), true);
  status_ = new CEnableEdit(this);
  status_->setAccessibleName(QStringLiteral("Status"));
  statusLabel->setBuddy(status_);
  PlaceFitting(status_, du.Rect(6, 244, 179, 12));
  progress_ = new CBmpProgCtrl(this);
  progress_->setGeometry(du.Rect(6, 257, 312, 16));
  convert_ = new QPushButton(this);
  SetConvertCaption(QStringLiteral("Convert"));
  PlaceFitting(convert_, du.Rect(332, 258, 63, 14));
  finish_ = new CFinishDlg(this);

  // Keyboard order: the list and its buttons, the options, the destination, Convert.
  QWidget* order[] = {list_, add_, remove_, removeAll_, allPages_, pageNumber_, pages_,
                      rtf_,  doc_, docx_, destination_, browse_, convert_};
  // Chains consecutive pairs, so Tab walks the array from the list through to Convert.
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

  connect(add_, &QPushButton::clicked, this, &CConvertDlg::OnAddFiles);
  connect(remove_, &QPushButton::clicked, this, &CConvertDlg::OnRemove);
  connect(removeAll_, &QPushButton::clicked, this, &CConvertDlg::OnRemoveAll);
  connect(browse_, &QPushButton::clicked, this, &CConvertDlg::OnBrowse);
  connect(convert_, &QPushButton::clicked, this, &CConvertDlg::OnConvert);
  connect(allPages_, &QRadioButton::toggled, this, &CConvertDlg::OnPageRangeChanged);
  connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CConvertDlg::UpdateRemoveButton);
  connect(list_, &CListCtrlEx::FilesDropped, this, &CConvertDlg::OnFilesDropped);
  // Dropped files pass false, so no warning box appears for a duplicate during a drop.
  list_->SetAddFileHandler([this](const QString& path) { return AddFile(path, false); });
  // As a widget shortcut, Delete acts only while the list has focus, and text boxes keep their own
  // Delete key.
  auto* removeKey = new QShortcut(QKeySequence::Delete, list_, nullptr, nullptr, Qt::WidgetShortcut);
  connect(removeKey, &QShortcut::activated, this, [this] {
    // Goes through the same enabled check as the button, so Delete does nothing during a run or
    // with no selection.
    if (remove_->isEnabled()) OnRemove();
  });
  auto* addKey = new QShortcut(QKeySequence::Open, this);
  connect(addKey, &QShortcut::activated, this, [this] {
    if (add_->isEnabled()) OnAddFiles();
  });

  // The opening state: nothing listed, all pages, Word documents, not started.
  pages_->setText(QStringLiteral("1"));
  remove_->setEnabled(false);
  removeAll_->setEnabled(false);
  convert_->setEnabled(false);
  // All radios start as click-only. The setChecked calls below then give Tab focus to the checked
  // radio of each group through the buttonToggled handler.
  for (QRadioButton* radio : {allPages_, pageNumber_, rtf_, doc_, docx_}) radio->setFocusPolicy(Qt::ClickFocus);
  allPages_->setChecked(true);
  pages_->setEnabled(false);
  doc_->setChecked(true);
  status_->setText(QString::fromLatin1(kStatusNotStarted));
}

QString CConvertDlg::FormatFileSize(qint64 bytes) {
  QString digits = QString::number(bytes);
  // Inserts a comma every three digits from the right and stops at a minus sign. For example,
  // 1234567 becomes "1,234,567 Byte" and -123456 becomes "-123,456 Byte".
  for (int at = digits.size() - 3; at > 0 && digits[at - 1].isDigit(); at -= 3) digits.insert(at, QLatin1Char(','));
  return digits + QStringLiteral(" Byte");
}

QWidget* CConvertDlg::FirstControl() const { return list_; }
QWidget* CConvertDlg::LastControl() const { return convert_; }

EOutputFormat CConvertDlg::ChosenFormat() const {
  if (doc_->isChecked()) return kFormatDoc;
  if (docx_->isChecked()) return kFormatDocx;
  // If no radio is checked, the result falls back to RTF.
  return kFormatRtf;
}

bool CConvertDlg::Running() const { return para_.running; }

// Returns true after showing the "Working now" box, so each caller simply returns.
bool CConvertDlg::RefuseWhileRunning() {
  if (!Running()) return false;
  Ui().Message(this, QString::fromLatin1(kWorkingNow), QString::fromLatin1(kProductTitle),
               EMessageIcon::kInformation);
  return true;
}

void CConvertDlg::SetFormatFromOptions() {
  switch (FormatOfDocFormat(para_.preferences.docFormat)) {
    case kFormatDoc: doc_->setChecked(true); break;
    case kFormatDocx: docx_->setChecked(true); break;
    // Any stored format other than .doc or .docx selects RTF.
    default: rtf_->setChecked(true); break;
  }
}

void CConvertDlg::SetControlsEnabled(bool enable) {
  // Enabling does not turn Remove or Remove All back on; those follow the selection and the list
  // contents.
  if (!enable) {
    remove_->setEnabled(false);
    removeAll_->setEnabled(false);
  }
  for (QWidget* control : std::initializer_list<QWidget*>{add_, browse_, pages_, destination_, rtf_, doc_, docx_,
                                                          allPages_, pageNumber_}) {
    control->setEnabled(enable);
  }
  // The page box stays disabled while All Pages is checked, even when the controls are being
  // enabled.
  if (allPages_->isChecked()) pages_->setEnabled(false);
}

void CConvertDlg::SetConvertCaption(const QString& caption) {
  // A screen reader announces what the button does now, and a test robot finds Stop by its name.
  convert_->setText(caption);
  convert_->setAccessibleName(caption);
}

void CConvertDlg::UpdateRemoveButton() {
  // During a run Remove stays disabled whatever is selected.
  if (!Running()) remove_->setEnabled(list_->HasSelection());
}

void CConvertDlg::OnPageRangeChanged() { pages_->setEnabled(pageNumber_->isChecked() && !Running()); }

EAddResult CConvertDlg::AddFile(const QString& path, bool duplicateMessage) {
  // Duplicates are found by absolute path, so a relative and an absolute name of the same file
  // count as one.
  const QString file = QFileInfo(path).absoluteFilePath();
  if (list_->Contains(file)) {
    if (duplicateMessage) {
      Ui().Message(this, QStringLiteral("Convert PDF File existing."), QStringLiteral("Warning"),
                   EMessageIcon::kInformation);
    }
    return EAddResult::kRefused;
  }
  EPdfError error = EPdfError::kNone;
  QString password;
  const std::string fileBytes = QFile::encodeName(file).toStdString();
  // The first attempt uses an empty password. Each wrong password sets kPasswordNeeded again and
  // asks again, until the file opens or the user cancels.
  int pages = CConvertDoc(fileBytes, std::string()).CountPages(&error);
  while (pages < 0 && error == EPdfError::kPasswordNeeded) {
    std::optional<QString> typed = Ui().AskPassword(this, QFileInfo(file).fileName());
    // Cancelling refuses this file and, in AddFiles, stops adding the files that follow it.
    if (!typed) return EAddResult::kCancelled;
    password = *typed;
    pages = CConvertDoc(fileBytes, password.toStdString()).CountPages(&error);
  }
  if (pages < 0) {
    // A file that is not a PDF, or a damaged one, cannot be unlocked by a password.
    Ui().Message(this,
                 QStringLiteral("%1 cannot be converted: %2.")
                     .arg(QDir::toNativeSeparators(file), QString::fromLatin1(DescribePdfError(error))),
                 QString::fromLatin1(kProductTitle), EMessageIcon::kWarning);
    return EAddResult::kRefused;
  }
  // The password is stored with its row, so the run can open the file without asking again.
  list_->AppendRow(file, FormatFileSize(QFileInfo(file).size()), pages, password);
  return EAddResult::kAdded;
}

void CConvertDlg::AddFiles(const QStringList& paths) {
  if (paths.isEmpty()) return;
  // The destination becomes the folder of the first chosen file, even if that file is then
  // refused.
  destination_->setText(FolderWithSeparator(QFileInfo(paths.front()).absolutePath()));
  for (const QString& path : paths) {
    // A refused file skips only itself; a cancelled password skips the rest of the batch.
    if (AddFile(path, true) == EAddResult::kCancelled) break;
  }
  removeAll_->setEnabled(true);
  convert_->setEnabled(true);
}

void CConvertDlg::OnAddFiles() {
  if (RefuseWhileRunning()) return;
  // The file chooser opens at the current destination folder, and AddFiles does nothing for an
  // empty list.
  AddFiles(Ui().ChooseFiles(this, destination_->text()));
}

void CConvertDlg::OnFilesDropped() {
  // The drop handler has already added the rows, so only the destination and the buttons are
  // updated here.
  if (list_->rowCount() > 0) destination_->setText(FolderWithSeparator(QFileInfo(list_->RowPath(0)).absolutePath()));
  status_->setText(QString::fromLatin1(kStatusReady));
  removeAll_->setEnabled(true);
  convert_->setEnabled(true);
}

void CConvertDlg::OnRemove() {
  if (RefuseWhileRunning()) return;
  list_->RemoveSelectedRows();
  if (list_->rowCount() == 0) {
    removeAll_->setEnabled(false);
    convert_->setEnabled(false);
  }
  // Removing rows leaves no selection, so Remove is turned off until the user selects again.
  remove_->setEnabled(false);
}

void CConvertDlg::OnRemoveAll() {
  if (RefuseWhileRunning()) return;
  list_->RemoveAllRows();
  removeAll_->setEnabled(false);
  remove_->setEnabled(false);
  convert_->setEnabled(false);
}

void CConvertDlg::OnBrowse() {
  if (RefuseWhileRunning()) return;
  std::optional<QString> folder = Ui().ChooseFolder(this, destination_->text());
  // The folder is taken only if it exists as a directory.
  if (folder && QFileInfo(*folder).isDir()) destination_->setText(FolderWithSeparator(*folder));
}

void CConvertDlg::OnConvert() {
  // During a run the same button acts as Stop.
  if (Running()) {
    AskStop();
    return;
  }
  if (list_->rowCount() == 0) {
    Ui().Message(this, QStringLiteral("No PDF File"), QString::fromLatin1(kProductTitle),
                 EMessageIcon::kInformation);
    return;
  }
  const QString destination = destination_->text();
  // The destination must name an existing folder; a file path or a missing folder is refused.
  if (destination.isEmpty() || !QFileInfo(destination).isDir()) {
    Ui().Message(this, QStringLiteral("Wrong Path cause wrong, Input a valid file path!"),
                 QString::fromLatin1(kProductTitle), EMessageIcon::kInformation);
    return;
  }

  if (pageNumber_->isChecked()) {
    // The list holds at most 100 page numbers; say so rather than drop the rest unnoticed.
    CConvertPara probe;
    // A throwaway CConvertPara is used, so para_ stays untouched until StartThread.
    if (!probe.ParsePageList(pages_->text().toStdString())) {
      Ui().Message(this,
                   QStringLiteral("Only the first %1 page numbers of \"%2\" are converted.")
                       .arg(CConvertPara::kMaxSelectedPages)
                       .arg(pages_->text()),
                   QString::fromLatin1(kProductTitle), EMessageIcon::kInformation);
    }
  }
  const EOutputFormat format = ChosenFormat();
  para_.preferences.docFormat = ExtensionOf(format) + 1;  // for this run; not stored
  // running is set before the thread exists, so its earliest reports are already accepted.
  para_.running = true;
  list_->SetBusy(true);
  finish_->outputFolder = destination;
  finish_->convertedFiles.clear();
  failures_.clear();
  notices_.clear();
  SetControlsEnabled(false);
  SetConvertCaption(QStringLiteral("Stop"));

  RunRequest request;
  // Rows and passwords are copied, so the worker never reads the list widget.
  for (int row = 0; row < list_->rowCount(); ++row) request.paths << list_->RowPath(row);
  request.passwords = list_->Passwords();
  request.destination = destination;
  request.format = format;
  request.allPages = allPages_->isChecked();
  request.pageList = pages_->text();
  // A non-null thread_ means the previous thread has not emitted finished yet; OnThreadFinished
  // will start the waiting request.
  if (thread_) {
    pendingRun_ = std::move(request);  // a stopped run is still winding down
  } else {
    StartThread(std::move(request));
  }
}

void CConvertDlg::StartThread(RunRequest request) {
  // The parameters are filled only here: a stopped worker may still read them until it has ended.
  if (request.allPages) {
    para_.pageFlags |= kAllPages;
    // In all-pages mode the first and last page are both set to 1.
    para_.firstPage = para_.lastPage = 1;
  } else {
    para_.ParsePageList(request.pageList.toStdString());
    para_.pageFlags &= 0xFFF0;
  }
  para_.wordFormat = request.format;
  para_.ApplyPreferences();
  para_.destFolder = QFile::encodeName(request.destination).toStdString();
  para_.pictureDevice = "jpeg";
  thread_ = std::make_unique<CConversionThread>(std::move(request), para_, exporter_);
  // The thread object lives on this thread, so its signals, emitted from the worker, are delivered
  // queued to these slots.
  connect(thread_.get(), &CConversionThread::Converted, this, &CConvertDlg::OnConverted);
  connect(thread_.get(), &CConversionThread::Failed, this, &CConvertDlg::OnFailed);
  connect(thread_.get(), &CConversionThread::Finished, this, &CConvertDlg::OnRunFinished);
  connect(thread_.get(), &CConversionThread::MessageShown, this, &CConvertDlg::OnRunMessage);
  connect(thread_.get(), &CConversionThread::Noticed, this, [this](const QString& sourcePath, const QString& text) {
    if (Running()) notices_ << QStringLiteral("%1: %2").arg(QFileInfo(sourcePath).fileName(), text);
  });
  // QThread::finished fires whenever run() returns, after a stop as well, unlike Finished.
  connect(thread_.get(), &QThread::finished, this, &CConvertDlg::OnThreadFinished);
  // The stop flag is cleared only once no older thread is still running, so that thread cannot
  // pick up a fresh run's state.
  para_.stopRequested = 0;
  para_.Resume();  // a hold left by a question that outlived the previous run
  thread_->start();
}

void CConvertDlg::AskStop() {
  // The worker is held at its next check while the question is open.
  para_.Pause();
  stopAsked_ = true;
  // The button reads Convert while the question is open and goes back to Stop only if the user
  // declines.
  SetConvertCaption(QStringLiteral("Convert"));
  bool stop = Ui().Question(this, QStringLiteral("Are you sure you want to stop the conversion? "),
                            QString::fromLatin1(kProductTitle));
  stopAsked_ = false;
  // If the run ended meanwhile, OnRunFinished has already reset the page and resumed the worker
  // because stopAsked_ was set.
  if (!Running()) return;  // the run ended while the question was open
  if (!stop) {
    SetConvertCaption(QStringLiteral("Stop"));
    para_.Resume();
    return;
  }
  StopRun();
}

void CConvertDlg::StopRun() {
  if (!Running()) return;
  // The page is reset before the stop request, so any report still queued from the worker finds
  // running false and is dropped.
  ResetAfterStop();
  para_.RequestStop();
}

void CConvertDlg::ResetAfterStop() {
  // As after a finished run, the list is emptied, so files must be added again before the next
  // Convert.
  list_->RemoveAllRows();
  progress_->SetBarVisible(false);
  list_->SetBusy(false);
  para_.running = false;
  pendingRun_.reset();
  SetControlsEnabled(true);
  SetConvertCaption(QStringLiteral("Convert"));
  status_->setText(QString::fromLatin1(kStatusStopped));
  list_->ClearPasswords();
  convert_->setEnabled(false);
  finish_->convertedFiles.clear();
}

void CConvertDlg::OnProgress(int percent) {
  if (!Running()) return;
  // Progress arrives as a percentage, so a range of 100 turns it directly into the bar's fraction.
  progress_->SetRange(100);
  progress_->SetPos(percent);
  progress_->SetBarVisible(true);
}

void CConvertDlg::OnStatus(const QString& text) {
  if (Running()) status_->setText(text);
}

void CConvertDlg::OnReplaceAsked(const QString& target) {
  if (!Running()) {
    // With no run on the page, the question is answered "no" at once instead of being shown.
    para_.AnswerReplace(false);
    return;
  }
  bool replace = Ui().Question(
      this, QStringLiteral("%1 already exists. Do you want to replace it?").arg(QDir::toNativeSeparators(target)),
      QString::fromLatin1(kProductTitle));
  para_.AnswerReplace(replace);
}

void CConvertDlg::OnConverted(const QString&, const QString& outputPath) {
  // Only the file name is kept; OnEndTimer joins it to outputFolder when opening files.
  if (Running()) finish_->convertedFiles << QFileInfo(outputPath).fileName();
}

void CConvertDlg::OnFailed(const QString& sourcePath, const QString& message) {
  if (Running()) failures_ << QStringLiteral("%1: %2").arg(QFileInfo(sourcePath).fileName(), message);
}

void CConvertDlg::OnRunFinished(bool) {
  if (!Running()) return;
  // The question of a Stop that came too late is answered by the end of the run.
  if (stopAsked_) para_.Resume();
  list_->RemoveAllRows();
  progress_->SetRange(100);
  progress_->SetPos(100);
  progress_->SetBarVisible(true);
  list_->SetBusy(false);
  para_.running = false;
  SetControlsEnabled(true);
  SetConvertCaption(QStringLiteral("Convert"));
  convert_->setEnabled(false);
  // The finished state stays visible for a second before OnEndTimer shows the results.
  QTimer::singleShot(kEndTimerMs, this, &CConvertDlg::OnEndTimer);
}

void CConvertDlg::OnRunMessage(const QString& text, const QString& caption) {
  if (Running()) Ui().Message(this, text, caption, EMessageIcon::kError);
}

void CConvertDlg::OnThreadFinished() {
  // Deleted later: this slot runs inside the thread object's own signal.
  CConversionThread* ended = thread_.release();
  if (ended != nullptr) ended->deleteLater();
  // A waiting run starts only now, because StartThread rewrites para_, which the old worker could
  // read until it ended.
  if (pendingRun_) {
    RunRequest request = std::move(*pendingRun_);
    pendingRun_.reset();
    StartThread(std::move(request));
  }
}

void CConvertDlg::OnEndTimer() {
  // Results are shown in order: failures, then pages kept as pictures, then the converted files
  // and the finish dialog.
  if (!failures_.isEmpty()) {
    Ui().Message(this, QStringLiteral("These files could not be converted:\n\n") + failures_.join(QLatin1Char('\n')),
                 QString::fromLatin1(kProductTitle), EMessageIcon::kWarning);
    failures_.clear();
  }
  if (!notices_.isEmpty()) {
    Ui().Message(this, QStringLiteral("Text could not be recognised on these pages; they are kept as pictures:\n\n") +
                           notices_.join(QLatin1Char('\n')),
                 QString::fromLatin1(kProductTitle), EMessageIcon::kInformation);
    notices_.clear();
  }
  if (!finish_->convertedFiles.isEmpty()) {
    // When the autoOpen preference allows it, each converted file is opened from the output folder
    // before the finish dialog appears.
    if (ShowsYes(para_.preferences.autoOpen, true)) {
      for (const QString& name : finish_->convertedFiles) Ui().Open(QDir(finish_->outputFolder).filePath(name));
    }
    finish_->Show();
  }
  // The bar is hidden and passwords are dropped only after all messages have been shown.
  progress_->SetBarVisible(false);
  list_->ClearPasswords();
}

void CConvertDlg::keyPressEvent(QKeyEvent* event) {
  // Enter and Escape do nothing on the page.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
    // Accepting the key stops it from reaching the parent widget, so a surrounding dialog neither
    // accepts nor closes.
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace malvo
