#include "platform/linux/QtDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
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

}  // namespace

int TQtMessageBox::Show(const std::string& text, const std::string& caption, unsigned flags) {
  QMessageBox box(IconOf(flags), QString::fromStdString(caption), LinesOf(text), ButtonsOf(flags),
                  QApplication::activeWindow());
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
