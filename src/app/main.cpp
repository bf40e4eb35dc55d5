#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Lumarind");
    QApplication::setApplicationVersion("1.5.3");

    QMainWindow window;
    window.setWindowTitle("Lumarind-Mirevane");
    window.resize(170, 112);
    window.show();
    return app.exec();
}
