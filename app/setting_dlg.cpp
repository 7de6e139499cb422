/*
 * The Settings dialog is built at fixed positions in dialog units. It has one control for each
 * PreferenceTable entry: a combo box for each one except the log folder at kLogDirIndex, which is
 * a line edit with a Browse button. Show and Texts move a Preferences value into and out of the
 * controls through the table's member pointers. They use a null lists_ slot to find the line edit.
 * Load fills the controls from the stored settings and OnDefault from the defaults; accept saves
 * the controls' texts into para_.preferences.
 */
#include "app/setting_dlg.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/artwork.h"
#include "app/dialog_units.h"
#include "app/my_convert_para.h"
#include "app/ui_services.h"

namespace malvo {

namespace {

/// Each preference's label and the top of its control, in PreferenceTable
/// order (dialog units); the label goes at x 52, the control at x 165.
struct ControlSpec {
  const char* label;
  int controlY;
};
// The constructor, Show and Texts read kControls[i] and lists_[i] for every table index, so the
// table must not have more entries than these seven.
constexpr ControlSpec kControls[] = {
    {"Output File Format", 50}, {"Open Document After Conversion", 71}, {"Text Recognition Language", 93},
    {"Log File Folder", 115},   {"Options", 173},                       {"Discard Images", 194},
    {"Keep Character Spacing", 215},
};
// lists_ stays null at this index, and Show and Texts rely on that to reach the line edit.
constexpr int kLogDirIndex = 3;

}  // namespace

CSettingDlg::CSettingDlg(MyConvertPara& para, QWidget* parent) : QDialog(parent), para_(para) {
  setWindowTitle(QStringLiteral("Settings"));
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  // Converts dialog units to pixels for this dialog's font, so the whole layout scales with it.
  CDialogUnits du(font());
  QFont bold = font();
  bold.setBold(true);

  // Two headings, each with its picture and a rule under it.
  struct Heading {
    const char* text;
    int y;
  };
  // The picture and label sit one unit above the heading's y, and the rule 13 units below it.
  for (const Heading& heading : {Heading{"General Options", 15}, Heading{"Destination File", 148}}) {
    auto* picture = new QLabel(this);
    const int side = du.Y(10);
    picture->setPixmap(LoadArtworkIcon(QStringLiteral("section")).pixmap(QSize(side, side)));
    picture->setGeometry(QRect(du.X(14), du.Y(heading.y - 1), side, side));
    auto* label = new QLabel(QString::fromLatin1(heading.text), this);
    label->setFont(bold);
    PlaceFitting(label, du.Rect(41, heading.y - 1, 150, 10));
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(du.Rect(7, heading.y + 13, 359, 3));
  }

  const auto& table = PreferenceTable();
  QWidget* previous = nullptr;
  for (size_t i = 0; i < table.size(); ++i) {
    auto* label = new QLabel(QString::fromLatin1(kControls[i].label), this);
    QWidget* control;
    if (static_cast<int>(i) == kLogDirIndex) {
      logFolder_ = new QLineEdit(this);
      control = logFolder_;
      PlaceFitting(logFolder_, du.Rect(165, kControls[i].controlY, 126, 12));
      browse_ = new QPushButton(QStringLiteral("Browse"), this);
      PlaceFitting(browse_, du.Rect(304, kControls[i].controlY - 1, 50, 14));
      browse_->setAccessibleName(QStringLiteral("Browse"));
    } else {
      auto* list = new QComboBox(this);
      for (const char* entry : table[i].entries) list->addItem(QString::fromLatin1(entry));
      // Only the starting choice; Load or OnDefault replaces it through Show.
      list->setCurrentIndex(table[i].firstSelection);
      PlaceFitting(list, du.Rect(165, kControls[i].controlY, 126, 12));
      lists_[i] = list;
      control = list;
    }
    // The label is centred on its control's line.
    QSize labelSize(std::max(du.X(110), label->sizeHint().width()), label->sizeHint().height());
    // The label is at least 110 dialog units wide, and its vertical centre is lined up with the
    // control's centre.
    label->setGeometry(QRect(QPoint(du.X(52), control->geometry().center().y() - labelSize.height() / 2), labelSize));
    control->setAccessibleName(label->text());
    label->setBuddy(control);
    if (previous != nullptr) setTabOrder(previous, control);
    // After the log folder row the tab chain continues from Browse, giving line edit, then Browse,
    // then the next list.
    previous = static_cast<int>(i) == kLogDirIndex ? browse_ : control;
    if (static_cast<int>(i) == kLogDirIndex) setTabOrder(control, browse_);
  }

  default_ = new QPushButton(QStringLiteral("Default"), this);
  PlaceFitting(default_, du.Rect(54, 244, 50, 14));
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  PlaceFitting(cancel_, du.Rect(161, 244, 50, 14));
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  PlaceFitting(ok_, du.Rect(268, 244, 50, 14));
  ok_->setDefault(true);
  // The chain ends with Default, Cancel, then OK.
  setTabOrder(previous, default_);
  setTabOrder(default_, cancel_);
  setTabOrder(cancel_, ok_);
  setFixedSize(du.Size(373, 268));

  connect(browse_, &QPushButton::clicked, this, &CSettingDlg::OnBrowse);
  connect(default_, &QPushButton::clicked, this, &CSettingDlg::OnDefault);
  connect(cancel_, &QPushButton::clicked, this, &CSettingDlg::reject);
  connect(ok_, &QPushButton::clicked, this, &CSettingDlg::accept);
  // The program's folder is shown until Load replaces it with the stored value.
  logFolder_->setText(ProgramFolder());
}

QString CSettingDlg::ProgramFolder() { return QCoreApplication::applicationDirPath() + QLatin1Char('/'); }

QComboBox* CSettingDlg::List(const char* valueName) const {
  const auto& table = PreferenceTable();
  for (size_t i = 0; i < table.size(); ++i) {
    // A linear search by value name. An unknown name returns null, and so does the log folder's
    // name, because its slot is null.
    if (std::string_view(table[i].valueName) == valueName) return lists_[i];
  }
  return nullptr;
}

void CSettingDlg::Show(const Preferences& texts) {
  const auto& table = PreferenceTable();
  for (size_t i = 0; i < table.size(); ++i) {
    const std::string& text = texts.*(table[i].field);
    if (lists_[i] == nullptr) {
      logFolder_->setText(QString::fromStdString(text));
    } else {
      // The entry is chosen by SelectEntry from the table's entries, the stored text and the index
      // shown now.
      lists_[i]->setCurrentIndex(SelectEntry(table[i].entries, text, lists_[i]->currentIndex()));
    }
  }
}

Preferences CSettingDlg::Texts() const {
  Preferences texts;
  const auto& table = PreferenceTable();
  for (size_t i = 0; i < table.size(); ++i) {
    texts.*(table[i].field) =
        lists_[i] == nullptr ? logFolder_->text().toStdString() : lists_[i]->currentText().toStdString();
  }
  return texts;
}

void CSettingDlg::Load() {
  std::string warning;
  // The controls are filled first; a warning is then shown over the filled dialog.
  Show(LoadDialogSettings(ProgramFolder().toStdString(), &warning));
  if (!warning.empty()) {
    Ui().Message(this, QString::fromStdString(warning), QString::fromLatin1(kProductTitle), EMessageIcon::kWarning);
  }
}

void CSettingDlg::OnDefault() { Show(DialogDefaults(ProgramFolder().toStdString())); }

void CSettingDlg::OnBrowse() {
  std::optional<QString> folder = Ui().ChooseFolder(this, logFolder_->text());
  // A cancelled folder dialog leaves the text as it was.
  if (folder) logFolder_->setText(*folder);
}

void CSettingDlg::accept() {
  std::string error;
  // If saving fails the user sees the error, and the dialog still closes as accepted.
  if (!SaveSettings(Texts(), para_.preferences, &error)) {
    Ui().Message(this, QStringLiteral("The settings could not be saved: %1").arg(QString::fromStdString(error)),
                 QString::fromLatin1(kProductTitle), EMessageIcon::kError);
  }
  QDialog::accept();
}

}  // namespace malvo
