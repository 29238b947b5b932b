#include "ShowInfoUpdateForm.h"
#include "frm_MainWindow.h"
#include "frm_Message.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The title shows on the main window and on every plain message box. It is not set as the
    // display name: on X11 that would be appended to the title of every other window.
    QApplication::setApplicationName(QStringLiteral("Travune"));
    travune::ShowInfoUpdateForm::install();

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
