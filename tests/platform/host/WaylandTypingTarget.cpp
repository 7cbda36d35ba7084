// A Wayland-native window for the idle-time tests: a line edit that has the focus, printing each
// text it holds on a line of its own, so a test can tell that typing reached a Wayland program.
#include <QApplication>
#include <QLineEdit>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QLineEdit edit;
    edit.setWindowTitle("Wayland typing target");
    QObject::connect(&edit, &QLineEdit::textChanged, [](const QString& text) {
        std::printf("%s\n", text.toUtf8().constData());
        std::fflush(stdout);
    });
    edit.show();
    std::printf("shown on %s\n", QGuiApplication::platformName().toUtf8().constData());
    std::fflush(stdout);
    return application.exec();
}
