/*
 * Shows the outputs of a run in a fixed-size dialog laid out in dialog units. Convert fills
 * convertedFiles and outputFolder; Show sorts the names into the list and opens the dialog without
 * blocking. Open File opens the selected output and Open Folder shows it in its folder, both from
 * outputFolder joined with the listed name. Closing empties convertedFiles for the next run.
 */
#include "app/finish_dlg.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

#include "app/artwork.h"
#include "app/dialog_units.h"
#include "app/ui_services.h"

namespace malvo {

CFinishDlg::CFinishDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString::fromLatin1(kProductTitle));
  CDialogUnits du(font());
  picture_ = new QLabel(this);
  picture_->setGeometry(du.Rect(14, 4, 21, 20));
  // The icon is drawn square, at the label's shorter side.
  int side = std::min(picture_->width(), picture_->height());
  picture_->setPixmap(LoadArtworkIcon(QStringLiteral("finished")).pixmap(QSize(side, side)));
  picture_->setAlignment(Qt::AlignCenter);
  heading_ = new QLabel(this);
  // Two pixels more above and below, so the heading's text is not cut.
  heading_->setGeometry(du.Rect(47, 10, 173, 8).adjusted(0, -2, 0, 2));
  list_ = new QListWidget(this);
  list_->setGeometry(du.Rect(13, 28, 221, 52));
  list_->setAccessibleName(QStringLiteral("Converted files"));
  openFile_ = new QPushButton(QStringLiteral("Open File"), this);
  openFile_->setGeometry(du.Rect(43, 88, 58, 14));
  openFolder_ = new QPushButton(QStringLiteral("Open Folder"), this);
  openFolder_->setGeometry(du.Rect(110, 88, 58, 14));
  openFolder_->setDefault(true);
  close_ = new QPushButton(QStringLiteral("Close"), this);
  close_->setGeometry(du.Rect(177, 88, 58, 14));
  setFixedSize(du.Size(248, 107));
  connect(openFile_, &QPushButton::clicked, this, &CFinishDlg::OpenFile);
  connect(openFolder_, &QPushButton::clicked, this, &CFinishDlg::OpenFolder);
  connect(close_, &QPushButton::clicked, this, &CFinishDlg::reject);
  connect(list_, &QListWidget::itemActivated, this, &CFinishDlg::OpenFile);
  setTabOrder(list_, openFile_);
  setTabOrder(openFile_, openFolder_);
  setTabOrder(openFolder_, close_);
}

void CFinishDlg::Fill() {
  // Sorted as a sorted list box sorts: letters compared without regard to case.
  QStringList names = convertedFiles;
  // Names differing only in case compare equal; the stable sort keeps them in the order they were
  // converted.
  std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  });
  list_->clear();
  list_->addItems(names);
  heading_->setText(QStringLiteral("Conversion Completes!"));
  if (list_->count() > 0) list_->setCurrentRow(0);
  // An empty folder is left empty; otherwise a trailing "/" is added once.
  if (!outputFolder.isEmpty() && !outputFolder.endsWith(QLatin1Char('/'))) outputFolder += QLatin1Char('/');
  list_->setFocus();
}

void CFinishDlg::Show() {
  Fill();
  // Blocks input to the parent window only; Show returns at once.
  setWindowModality(Qt::WindowModal);
  show();
  raise();
  activateWindow();
}

QStringList CFinishDlg::ListedFiles() const {
  QStringList names;
  for (int i = 0; i < list_->count(); ++i) names << list_->item(i)->text();
  return names;
}

QString CFinishDlg::PathOf(const QString& name) const { return QDir(outputFolder).filePath(name); }

void CFinishDlg::OpenFile() {
  QListWidgetItem* item = list_->currentItem();
  // A current row can exist without being selected; Open File needs a selected one.
  if (item == nullptr || !item->isSelected()) {
    Ui().Message(this, QStringLiteral("Please choose one file !"), QStringLiteral("ERROR"), EMessageIcon::kError);
    return;
  }
  Ui().Open(PathOf(item->text()));
}

void CFinishDlg::OpenFolder() {
  if (list_->count() == 0) return;
  QListWidgetItem* item = list_->currentItem();
  // Without a selection the first listed file is shown.
  if (item == nullptr || !item->isSelected()) item = list_->item(0);
  Ui().ShowInFolder(PathOf(item->text()));
}

void CFinishDlg::reject() {
  // Close and Escape both come here, so the next run's list starts empty.
  convertedFiles.clear();
  QDialog::reject();
}

}  // namespace malvo
