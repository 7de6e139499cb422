#pragma once
// What the dialogs ask of the desktop: message boxes, file and folder
// choosers, the password prompt and opening files, folders and web pages.
// Behind one interface so that tests answer in place of a user.

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace malvo {

/// Title of the program's message boxes and questions.
inline constexpr const char* kProductTitle = "Malvo PDF To Word 3.0";

/// Look of a message box.
enum class EMessageIcon { kInformation, kWarning, kError };

class IUiServices {
 public:
  virtual ~IUiServices() = default;

  /// A message box with an OK button.
  virtual void Message(QWidget* parent, const QString& text, const QString& title, EMessageIcon icon) = 0;
  /// A Yes/No question with the information icon; true for Yes.
  virtual bool Question(QWidget* parent, const QString& text, const QString& title) = 0;
  /// PDF files chosen in the file dialog; empty when cancelled.
  virtual QStringList ChooseFiles(QWidget* parent, const QString& startFolder) = 0;
  /// A folder chosen in the folder dialog; nothing when cancelled.
  virtual std::optional<QString> ChooseFolder(QWidget* parent, const QString& startFolder) = 0;
  /// The password typed into the prompt for `fileName`; nothing when cancelled.
  virtual std::optional<QString> AskPassword(QWidget* parent, const QString& fileName) = 0;
  /// Opens a file or folder with the desktop's default application; false when that failed.
  virtual bool Open(const QString& path) = 0;
  /// Shows the folder of `filePath` in the file manager with the file selected.
  virtual bool ShowInFolder(const QString& filePath) = 0;
};

/// The services in use: the real desktop unless a test installed its own.
IUiServices& Ui();
/// Installs `services` (not owned; null restores the real ones).
void SetUiServices(IUiServices* services);

/// The real desktop through Qt's dialogs, D-Bus and the default applications.
class CDesktopUiServices : public IUiServices {
 public:
  void Message(QWidget* parent, const QString& text, const QString& title, EMessageIcon icon) override;
  bool Question(QWidget* parent, const QString& text, const QString& title) override;
  QStringList ChooseFiles(QWidget* parent, const QString& startFolder) override;
  std::optional<QString> ChooseFolder(QWidget* parent, const QString& startFolder) override;
  std::optional<QString> AskPassword(QWidget* parent, const QString& fileName) override;
  bool Open(const QString& path) override;
  bool ShowInFolder(const QString& filePath) override;
};

}  // namespace malvo
