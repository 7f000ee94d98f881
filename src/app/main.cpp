#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <exception>
#include <iostream>
#include <string_view>

#include "app/launcher_window.h"
#include "app/program_windows.h"
#include "app/qt_dialogs.h"
#include "text/qt_text.h"
#include "util/paths.h"

namespace {

// An exception inside a handler is shown, and the program goes on.
class VorlanApplication : public QApplication {
  public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            QMessageBox::critical(activeWindow(), applicationName(),
                                  QString::fromLocal8Bit(error.what()));
        }
        return false;
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    // Answered before Qt starts, so that it works without a display.
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::cout << "vorlan " << VORLAN_VERSION << '\n';
        return 0;
    }
    VorlanApplication app(argc, argv);
    QApplication::setApplicationName("Vorlan");
    // The installed desktop entry gives the windows their icon on desktops that look it up.
    QGuiApplication::setDesktopFileName("vorlan");
    try {
        vorlan::QtDialogs dialogs;
        const std::string programFolder = vorlan::PathFromQString(
            QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + "/"));
        const std::string settings = vorlan::SettingsFolder(
            vorlan::PathFromQString(QDir::toNativeSeparators(QDir::currentPath())), programFolder);
        const std::string program = vorlan::ProgramDataFolder(programFolder);
        vorlan::ProgramWindows windows(dialogs, settings, program);
        windows.Launcher().show();
        return QApplication::exec();
    } catch (const std::exception& error) {
        QMessageBox::critical(nullptr, QApplication::applicationName(),
                              QString::fromLocal8Bit(error.what()));
        return 1;
    }
}
