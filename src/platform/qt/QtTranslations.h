#pragma once
// Qt's own texts (the standard buttons of message boxes, the folder browser)
// in the desktop's language, as the system's dialogs are on Windows.

class QCoreApplication;
class QLocale;
class QTranslator;

// Installs Qt's translations for `locale` into `application` where the
// system has them (Debian: qt6-translations-l10n); the translator, owned by
// the application, or nullptr where there are none for that language.
QTranslator* InstallToolkitTranslations(QCoreApplication& application, const QLocale& locale);
