#pragma once
// A stand-in for the desktop in the desktop program's tests: records every
// message box and question, answers questions, file and folder dialogs and
// password prompts from queues, and records what would have been opened.

#include <QList>
#include <functional>
#include <QString>
#include <QStringList>

#include "app/my_convert_para.h"
#include "app/ui_services.h"

namespace malvo::test {

struct ShownMessage {
  QString text;
  QString title;
  EMessageIcon icon;
};

class CFakeUi : public IUiServices {
 public:
  CFakeUi() { SetUiServices(this); }
  ~CFakeUi() override { SetUiServices(nullptr); }

  void Message(QWidget*, const QString& text, const QString& title, EMessageIcon icon) override {
    messages.append({text, title, icon});
  }
  bool Question(QWidget*, const QString& text, const QString& title) override {
    questions.append(text + QStringLiteral(" | ") + title);
    if (onQuestion) onQuestion();
    return answers.isEmpty() ? false : answers.takeFirst();
  }
  QStringList ChooseFiles(QWidget*, const QString&) override { return chosenFiles; }
  std::optional<QString> ChooseFolder(QWidget*, const QString&) override { return chosenFolder; }
  std::optional<QString> AskPassword(QWidget*, const QString& fileName) override {
    passwordPrompts.append(fileName);
    if (passwords.isEmpty()) return std::nullopt;
    return passwords.takeFirst();
  }
  bool Open(const QString& path) override {
    opened.append(path);
    return true;
  }
  bool ShowInFolder(const QString& filePath) override {
    shownInFolder.append(filePath);
    return true;
  }

  /// The texts of the messages shown so far.
  QStringList MessageTexts() const {
    QStringList texts;
    for (const ShownMessage& message : messages) texts << message.text;
    return texts;
  }

  QList<ShownMessage> messages;
  QStringList questions;             ///< "text | title"
  QList<bool> answers;               ///< answers to the next questions; No when empty
  std::function<void()> onQuestion;  ///< called while a question is "open"
  QStringList chosenFiles;
  std::optional<QString> chosenFolder;
  QStringList passwordPrompts;       ///< the file names the prompt named
  QStringList passwords;          ///< typed passwords; Cancel when empty
  QStringList opened;
  QStringList shownInFolder;
};

/// Makes the worker hold itself at the stop check after page `page` has
/// started, so that a test acts in the middle of a run however fast the machine is.
inline void HoldAfterPageStarts(MyConvertPara& para, int page) {
  const QString status = QStringLiteral("Conversion of <%1> page started.").arg(page);
  QObject::connect(
      &para, &MyConvertPara::Status, &para,
      [&para, status](const QString& text) {
        if (text == status) para.Pause();
      },
      Qt::DirectConnection);
}

}  // namespace malvo::test
