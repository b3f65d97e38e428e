#include "platform/qt/QtDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>

namespace {

QMessageBox::Icon IconOf(unsigned flags) {
  switch (flags & 0xF0) {
    case MessageBoxFlags::IconError:
      return QMessageBox::Critical;
    case MessageBoxFlags::IconQuestion:
      return QMessageBox::Question;
    case MessageBoxFlags::IconWarning:
      return QMessageBox::Warning;
    case MessageBoxFlags::IconInformation:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

QMessageBox::StandardButtons ButtonsOf(unsigned flags) {
  switch (flags & 0x0F) {
    case MessageBoxFlags::OkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageBoxFlags::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    default:
      return QMessageBox::Ok;
  }
}

int ResultOf(int button) {
  switch (button) {
    case QMessageBox::Cancel:
      return MessageBoxResult::Cancel;
    case QMessageBox::Yes:
      return MessageBoxResult::Yes;
    case QMessageBox::No:
      return MessageBoxResult::No;
    default:
      return MessageBoxResult::Ok;
  }
}

// Carriage returns start new lines, as in Windows' message boxes.
QString LinesOf(const std::string& text) {
  QString lines = QString::fromStdString(text);
  lines.replace("\r\n", "\n");
  lines.replace('\r', '\n');
  return lines;
}

// Ctrl+C copies the box as Windows' message boxes do: caption, text and
// buttons between dashed lines, so the user can paste an error's wording.
class TCopyableMessageBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (!event->matches(QKeySequence::Copy)) {
      QMessageBox::keyPressEvent(event);
      return;
    }
    const QString rule = QStringLiteral("---------------------------\n");
    QString buttons;
    for (const QAbstractButton* button : this->buttons())
      buttons += button->text().remove('&') + "   ";
    QGuiApplication::clipboard()->setText(rule + windowTitle() + '\n' + rule + text() + '\n' +
                                          rule + buttons + '\n' + rule);
  }
};

}  // namespace

int TQtMessageBox::Show(const std::string& text, const std::string& caption, unsigned flags) {
  TCopyableMessageBox box(IconOf(flags), QString::fromStdString(caption), LinesOf(text),
                          ButtonsOf(flags), QApplication::activeWindow());
  box.setWindowModality(Qt::ApplicationModal);
  box.setTextFormat(Qt::PlainText);
  return ResultOf(box.exec());
}

std::optional<std::string> TQtFolderBrowser::BrowseForFolder(const std::string& title,
                                                            const std::string& preselected) {
  QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(title));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
  dialog.setWindowModality(Qt::ApplicationModal);
  if (!preselected.empty()) {
    // The folder itself selected, shown among its siblings.
    const QDir folder(QString::fromStdString(preselected));
    QDir parent = folder;
    if (parent.cdUp()) dialog.setDirectory(parent);
    dialog.selectFile(folder.absolutePath());
  } else {
    dialog.setDirectory(QDir::home());
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().front().toStdString();
}
