#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName("Tessora");
    QApplication::setApplicationName("Tessora");
    QLabel window("Tessora");
    window.resize(1120, 730);
    window.show();
    return app.exec();
}
