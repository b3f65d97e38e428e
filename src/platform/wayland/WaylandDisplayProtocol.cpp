#include "platform/wayland/WaylandDisplayProtocol.h"

#include <QByteArray>
#include <QOpenGLContext>
#include <QtGlobal>

#include <cstdio>

namespace {

QtMessageHandler previousHandler = nullptr;

// Qt says that the integration named is not there, which is what was asked.
void WithoutIntegrationNotes(QtMsgType type, const QMessageLogContext& context,
                             const QString& message) {
  if (context.category && QByteArray(context.category) == "qt.qpa.wayland" &&
      (message.startsWith("Failed to load client buffer integration") ||
       message.startsWith("Available client buffer integrations"))) {
    return;
  }
  if (previousHandler) {
    previousHandler(type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
  }
}

}  // namespace

void TWaylandDisplayProtocol::SettleQtIntegration() const {
  previousHandler = qInstallMessageHandler(WithoutIntegrationNotes);
  (void)QOpenGLContext::supportsThreadedOpenGL();
  qInstallMessageHandler(previousHandler);
  previousHandler = nullptr;
}

TRect TWaylandDisplayProtocol::DesktopRectOf(const QScreen& screen) const {
  const std::string name = screen.name().toStdString();
  for (const TWaylandOutput& output : outputs_) {
    if (output.Name == name) return output.Desktop;
  }
  const QRect g = screen.geometry();
  return TRect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}
