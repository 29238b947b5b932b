#include "Messages.h"
#include "frm_MainWindow.h"
#include "frm_Message.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(travune::applicationTitle());

    // The main window reads its command line while it is made; a refusal closes it once the
    // message loop runs.
    Tform_MainWindow form_MainWindow(QApplication::arguments().mid(1));
    Tform_Message form_Message;
    form_MainWindow.setMessageForm(&form_Message);
    QObject::connect(&form_MainWindow, &Tform_MainWindow::terminateRequested, &app,
                     [] { QCoreApplication::exit(0); });
    form_MainWindow.show();
    return app.exec();
}
