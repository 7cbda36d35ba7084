// The yardstick for the bar's start-up, memory and idle cost: a bare Qt Widgets program that shows
// one small window titled like the bar and runs a 250 ms timer.
#include <QApplication>
#include <QLabel>
#include <QTime>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QLabel window;
    window.setWindowTitle("Tessaly");
    window.setGeometry(10, 10, 76, 38);
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &window, [&window] {
        const QString text = QTime::currentTime().toString("h:mm");
        if (window.text() != text)
            window.setText(text);
    });
    timer.start(250);
    window.show();
    return QApplication::exec();
}
