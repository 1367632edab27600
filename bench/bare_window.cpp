// The start-up benchmark's baseline (bench/bench_runtime_start.sh): a bare Qt Widgets program
// that shows a picture in a frameless window in the middle of the screen and, when its event
// loop first turns, ends at once, as the autorun program does with VIRELDO_QUIT_AT_FIRST_TURN.
//
//   bare_window <picture file>
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bare_window <picture file>\n");
        return 2;
    }
    QTimer::singleShot(0, [] {
        std::fflush(stderr);
        std::_Exit(0);
    });
    QLabel window;
    window.setWindowFlags(Qt::FramelessWindowHint);
    window.setPixmap(QPixmap(QString::fromLocal8Bit(argv[1])));
    window.adjustSize();
    window.move(window.screen()->geometry().center() - window.rect().center());
    window.show();
    return app.exec();
}
