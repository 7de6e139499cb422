/*
 * Builds the fixed-size main window from dialog units of its font, with a painted header holding
 * three icon buttons and the convert page filling the frame below. Settings and About are refused
 * while the page reports a run in progress. The one settings dialog is reused, and accepting it
 * re-selects the page's output format. Closing during a run holds the worker, asks, and either
 * resumes it and keeps the window or stops the run and closes.
 */
#include "app/dovrel_dlg.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QShortcut>

#include "app/about_dlg.h"
#include "app/artwork.h"
#include "app/convert_dlg.h"
#include "app/dialog_units.h"
#include "app/my_convert_para.h"
#include "app/setting_dlg.h"
#include "app/transparent_button.h"
#include "app/ui_services.h"

namespace malvo {

namespace {

constexpr const char* kHelpFileName = "Malvo PDF To Word 3.0 - Help.html";
constexpr int kIconTopOffset = 10;  ///< space above a header button's icon, in pixels

}  // namespace

CDovrelDlg::CDovrelDlg(MyConvertPara& para, IDocExporter* exporter, QWidget* parent)
    : QWidget(parent), para_(para) {
  setWindowTitle(QStringLiteral("Malvo PDF To Word 3.0 "));
  setWindowIcon(ProgramIcon());
  CDialogUnits du(font());
  // Header line and window size follow the font, so a larger font gives a larger window.
  headerHeight_ = du.Y(40);
  setFixedSize(du.Size(425, 350));

  // The convert page fills the frame under the header, 8 pixels in from the
  // sides and the bottom and 20 from the top.
  QRect frame = du.Rect(0, 40, 425, 310);
  page_ = new CConvertDlg(para, exporter, this);
  page_->setGeometry(frame.adjusted(8, 20, -8, -8));

  struct ButtonSpec {
    const char* caption;
    const char* icon;
    int x;
  };
  // The x positions are in dialog units, 59 apart, so the three buttons sit evenly at the header's
  // right.
  const ButtonSpec specs[] = {{"Settings", "settings", 191}, {"Help", "help", 250}, {"About", "about", 309}};
  CTransParentButton* buttons[3];
  for (int i = 0; i < 3; ++i) {
    auto* button = new CTransParentButton(QString::fromLatin1(specs[i].caption), this);
    QIcon icon = LoadArtworkIcon(QString::fromLatin1(specs[i].icon));
    button->SetIcons(icon, icon);
    button->SetIconOffsets(kIconTopOffset, 5);
    button->SetLayout(CTransParentButton::kIconAbove);
    QRect area = du.Rect(specs[i].x, 3, 40, 34);
    // Width may grow to the caption's size hint; height grows to the hint too, but never past the
    // header line, since the cap is the header height minus the button's top.
    area.setWidth(std::max(area.width(), button->sizeHint().width()));
    area.setHeight(std::max(area.height(), std::min(button->sizeHint().height(), headerHeight_ - area.top())));
    button->setGeometry(area);
    buttons[i] = button;
  }
  settingsButton_ = buttons[0];
  helpButton_ = buttons[1];
  aboutButton_ = buttons[2];
  connect(settingsButton_, &QAbstractButton::clicked, this, &CDovrelDlg::OnSettings);
  connect(helpButton_, &QAbstractButton::clicked, this, &CDovrelDlg::OnHelp);
  connect(aboutButton_, &QAbstractButton::clicked, this, &CDovrelDlg::OnAbout);

  // Created once and reused; only an accepted dialog changes the options, so only then is the
  // format re-read.
  settings_ = new CSettingDlg(para, this);
  connect(settings_, &QDialog::finished, this, [this](int result) {
    if (result == QDialog::Accepted) page_->SetFormatFromOptions();
  });

  // The page's controls first, then the header's buttons.
  setTabOrder(page_->LastControl(), settingsButton_);
  setTabOrder(settingsButton_, helpButton_);
  setTabOrder(helpButton_, aboutButton_);
  auto* helpKey = new QShortcut(QKeySequence::HelpContents, this);
  connect(helpKey, &QShortcut::activated, this, &CDovrelDlg::OnHelp);
  auto* quitKey = new QShortcut(QKeySequence::Quit, this);
  connect(quitKey, &QShortcut::activated, this, &QWidget::close);
  page_->FirstControl()->setFocus();
}

CDovrelDlg::~CDovrelDlg() = default;

void CDovrelDlg::ShowWorking() {
  Ui().Message(this, QStringLiteral("Working now, hold for a moment!"), QString::fromLatin1(kProductTitle),
               EMessageIcon::kInformation);
}

void CDovrelDlg::OnSettings() {
  if (page_->Running()) {
    ShowWorking();
    return;
  }
  // Load runs before each showing so the dialog shows the current options; open returns at once.
  settings_->Load();
  settings_->open();
}

QString CDovrelDlg::HelpPagePath() {
  QDir share(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/malvo-pdf2word/help"));
  return QFileInfo(share.filePath(QString::fromLatin1(kHelpFileName))).absoluteFilePath();
}

void CDovrelDlg::OnHelp() {
  QString page = HelpPagePath();
  // A missing file skips the Open attempt and goes straight to the warning.
  if (!QFileInfo::exists(page) || !Ui().Open(page)) {
    Ui().Message(this, QStringLiteral("The help page %1 cannot be opened.").arg(QDir::toNativeSeparators(page)),
                 QString::fromLatin1(kProductTitle), EMessageIcon::kWarning);
  }
}

void CDovrelDlg::OnAbout() {
  if (page_->Running()) {
    ShowWorking();
    return;
  }
  auto* about = new CAboutDlg(this);
  // Each click builds a new About dialog, deleted again when it closes.
  about->setAttribute(Qt::WA_DeleteOnClose);
  about->open();
}

void CDovrelDlg::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintHeader(painter, QRect(0, 0, width(), headerHeight_), devicePixelRatioF(), font());
  painter.setPen(QColor(0, 0, 0, 90));
  // A translucent black line marks the header's lower edge.
  painter.drawLine(0, headerHeight_, width(), headerHeight_);
}

void CDovrelDlg::closeEvent(QCloseEvent* event) {
  if (!page_->Running()) {
    event->accept();
    return;
  }
  // The worker is held while the question is open; Yes stops the run (its
  // output discarded) and the program ends once the worker has.
  para_.Pause();
  bool stop = Ui().Question(this, QStringLiteral(" Are you sure you want to stop the conversion? "),
                            QString::fromLatin1(kProductTitle));
  // The run may end while the question is open; then the window closes whatever the answer was.
  if (!page_->Running()) {
    event->accept();
    return;
  }
  if (!stop) {
    // No lets the worker go on and keeps the window open.
    para_.Resume();
    event->ignore();
    return;
  }
  // The run is stopped without a second question before the close goes ahead.
  page_->StopRun();
  event->accept();
}

}  // namespace malvo
