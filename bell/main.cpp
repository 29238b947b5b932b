#include "AnaForm.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Ties the running program to its desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("belvane"));
    TForm1 form;
    QGuiApplication::setWindowIcon(form.windowIcon());
    // The window may be closed while it sits hidden in the tray; the program ends all the same.
    QObject::connect(&form, &TForm1::closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    form.show();
    return app.exec();
}
