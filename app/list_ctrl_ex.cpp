/*
 * The convert page's file list, a table with three columns whose widths grow with the font. Each
 * row added by AppendRow gets one entry in passwords_, and RemoveSelectedRows and RemoveAllRows
 * remove rows and entries together so that index i still belongs to row i. A drag that carries
 * URLs is accepted; dropEvent keeps only local files and passes them to DropFiles. DropFiles
 * filters the paths by extension and offers each remaining one to the handler set by
 * SetAddFileHandler, which decides whether the file is added.
 */
#include "app/list_ctrl_ex.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHeaderView>
#include <QMimeData>
#include <QUrl>
#include <algorithm>

#include "app/ui_services.h"

namespace malvo {

namespace {

/// The list's columns and their widths in pixels at the size of the standard dialog font.
struct ColumnSpec {
  const char* title;
  int width;
};
constexpr ColumnSpec kColumns[] = {{"PDF File", 200}, {"File Size", 120}, {"Pages", 100}};

QTableWidgetItem* CentredItem(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setTextAlignment(Qt::AlignCenter);
  // No ItemIsEditable flag, so a cell can be selected but never edited in place.
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

}  // namespace

CListCtrlEx::CListCtrlEx(QWidget* parent) : QTableWidget(parent) {
  setAccessibleName(QStringLiteral("PDF files"));
  setColumnCount(static_cast<int>(std::size(kColumns)));
  QStringList titles;
  for (const ColumnSpec& column : kColumns) titles << QString::fromLatin1(column.title);
  setHorizontalHeaderLabels(titles);
  // The widths were set for a 6-pixel average character; they grow with the font.
  const double scale = fontMetrics().averageCharWidth() / 6.0;
  for (int i = 0; i < columnCount(); ++i) {
    // The scale is never taken below 1, so widths only grow. An average character of 5 px gives
    // 0.83, and the widths stay 200/120/100. One of 9 px gives 1.5, and the widths become
    // 300/180/150.
    setColumnWidth(i, static_cast<int>(kColumns[i].width * std::max(1.0, scale)));
  }
  horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  horizontalHeader()->setStretchLastSection(true);
  horizontalHeader()->setHighlightSections(false);
  verticalHeader()->setVisible(false);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setShowGrid(true);
  setTextElideMode(Qt::ElideMiddle);
  setWordWrap(false);
  setTabKeyNavigation(false);
  setAcceptDrops(true);
  setDragDropMode(QAbstractItemView::DropOnly);
  setDropIndicatorShown(false);
  acceptedExtensions_ << QStringLiteral("pdf");
}

void CListCtrlEx::AppendRow(const QString& path, const QString& sizeText, int pages, const QString& password) {
  int row = rowCount();
  insertRow(row);
  QTableWidgetItem* pathItem = CentredItem(QDir::toNativeSeparators(path));
  // The cell shows native separators, but UserRole keeps the path exactly as given. RowPath and
  // Contains compare against that stored form.
  pathItem->setData(Qt::UserRole, path);
  pathItem->setToolTip(QDir::toNativeSeparators(path));
  setItem(row, 0, pathItem);
  setItem(row, 1, CentredItem(sizeText));
  setItem(row, 2, CentredItem(QString::number(pages)));
  // Rows are only appended at the end, so this password lands at the same index as its row.
  passwords_.append(password);
}

bool CListCtrlEx::Contains(const QString& path) const {
  for (int row = 0; row < rowCount(); ++row) {
    // A plain string comparison: case and spelling must match exactly, and no path normalisation
    // is done.
    if (RowPath(row) == path) return true;
  }
  return false;
}

QString CListCtrlEx::RowPath(int row) const {
  QTableWidgetItem* pathItem = item(row, 0);
  return pathItem != nullptr ? pathItem->data(Qt::UserRole).toString() : QString();
}

bool CListCtrlEx::HasSelection() const { return selectionModel() != nullptr && selectionModel()->hasSelection(); }

void CListCtrlEx::RemoveSelectedRows() {
  QList<int> rows;
  for (const QModelIndex& index : selectionModel()->selectedRows()) rows.append(index.row());
  // Rows are removed from highest to lowest so that each removal leaves the indices still to come
  // unchanged. For rows {1, 3}, row 3 goes first, then row 1.
  std::sort(rows.begin(), rows.end(), std::greater<int>());
  for (int row : rows) {
    removeRow(row);
    // passwords_ can be shorter than the row count after ClearPasswords, so a password is only
    // removed when one exists at that index.
    if (row < passwords_.size()) passwords_.removeAt(row);
  }
}

void CListCtrlEx::RemoveAllRows() {
  setRowCount(0);
  passwords_.clear();
}

void CListCtrlEx::DropFiles(const QStringList& paths) {
  if (busy_) {
    Ui().Message(this, QStringLiteral("Working now,Hold for a moment!"), QString::fromLatin1(kProductTitle),
                 EMessageIcon::kInformation);
    return;
  }
  int added = 0;
  for (const QString& path : paths) {
    QFileInfo info(path);
    const QString name = info.fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // break rather than continue: a folder or a name without a dot ends the whole drop, and later
    // paths are not offered.
    if (info.isDir() || dot < 0) break;
    // The extension is compared in lower case, so "a.PDF" matches "pdf".
    if (!acceptedExtensions_.contains(name.mid(dot + 1).toLower())) continue;
    // Without a handler nothing can be added, and the scan stops.
    if (!addFile_) break;
    EAddResult result = addFile_(path);
    // Files added before the cancel still count towards FilesDropped.
    if (result == EAddResult::kCancelled) break;
    if (result == EAddResult::kAdded) ++added;
  }
  if (added > 0) emit FilesDropped();
}

void CListCtrlEx::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void CListCtrlEx::dragMoveEvent(QDragMoveEvent* event) {
  if (event->mimeData()->hasUrls()) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void CListCtrlEx::dropEvent(QDropEvent* event) {
  QStringList paths;
  for (const QUrl& url : event->mimeData()->urls()) {
    // URLs that are not local files are dropped here without notice.
    if (url.isLocalFile()) paths << url.toLocalFile();
  }
  if (paths.isEmpty()) {
    event->ignore();
    return;
  }
  event->acceptProposedAction();
  DropFiles(paths);
}

}  // namespace malvo
