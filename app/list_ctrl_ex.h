#pragma once
// The convert page's file list: one row per PDF (path, size, page count),
// the password that opened each, and drops of files from the file manager.

#include <QStringList>
#include <QTableWidget>
#include <functional>

namespace malvo {

/// What became of one file offered to the list.
enum class EAddResult {
  kAdded,
  kRefused,    ///< already listed, or refused for another reason; the next file is offered
  kCancelled,  ///< the user cancelled the password prompt; no further file is offered
};

class CListCtrlEx : public QTableWidget {
  Q_OBJECT

 public:
  explicit CListCtrlEx(QWidget* parent = nullptr);

  /// Adds a file of a drop (or of the file dialog); set by the convert page.
  using AddFileHandler = std::function<EAddResult(const QString& path)>;
  void SetAddFileHandler(AddFileHandler handler) { addFile_ = std::move(handler); }

  /// Appends a row and its password.
  void AppendRow(const QString& path, const QString& sizeText, int pages, const QString& password);
  /// True when `path` is listed (whole paths compared).
  bool Contains(const QString& path) const;
  /// Removes the selected rows with their passwords.
  void RemoveSelectedRows();
  /// Removes every row and password.
  void RemoveAllRows();
  QString RowPath(int row) const;
  const QStringList& Passwords() const { return passwords_; }
  void ClearPasswords() { passwords_.clear(); }
  bool HasSelection() const;

  /// Set while a run uses the list: drops are refused.
  void SetBusy(bool busy) { busy_ = busy; }
  bool Busy() const { return busy_; }
  /// File name extensions (lower case, without the dot) that a drop accepts.
  const QStringList& AcceptedExtensions() const { return acceptedExtensions_; }
  void SetAcceptedExtensions(QStringList extensions) { acceptedExtensions_ = std::move(extensions); }

  /// Adds dropped files, in order: a folder or a name without a dot ends the
  /// scan, a name with another extension is skipped. Emits FilesDropped when
  /// at least one file was added.
  void DropFiles(const QStringList& paths);

 signals:
  /// Files were added by a drop.
  void FilesDropped();

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  QStringList passwords_;  ///< one per row, in row order; empty for a PDF without password
  QStringList acceptedExtensions_;
  bool busy_ = false;
  AddFileHandler addFile_;
};

}  // namespace malvo
