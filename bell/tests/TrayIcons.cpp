#include "TrayIcons.h"

#include <QByteArray>
#include <QList>

#include <X11/Xlib.h>

#include <algorithm>

namespace belltest {

namespace {

// Windows come and go while the tree is walked; a vanished window is no error here.
int ignoreError(Display *, XErrorEvent *)
{
    return 0;
}

} // namespace

// The icons docked in the tray host, counted by the tray's own protocol: the system tray selection
// has an owner, and each docked icon is an XEmbed client (a window with _XEMBED_INFO) that the
// tray has reparented away from the root and maps. -1 when no tray owns the selection.
int trayIconCount()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return -1;
    const auto previousHandler = XSetErrorHandler(ignoreError);
    const int screen = DefaultScreen(display);
    const QByteArray selection = "_NET_SYSTEM_TRAY_S" + QByteArray::number(screen);
    const Window root = RootWindow(display, screen);
    const Atom xembedInfo = XInternAtom(display, "_XEMBED_INFO", False);
    int icons = -1;
    if (XGetSelectionOwner(display, XInternAtom(display, selection.constData(), False)) != None) {
        icons = 0;
        QList<Window> pending{root};
        while (!pending.isEmpty()) {
            const Window window = pending.takeLast();
            Window rootReturn = 0;
            Window parent = 0;
            Window *children = nullptr;
            unsigned int count = 0;
            if (!XQueryTree(display, window, &rootReturn, &parent, &children, &count))
                continue;
            for (unsigned int i = 0; i < count; ++i)
                pending.append(children[i]);
            if (children)
                XFree(children);
            if (window == root || parent == root)
                continue;
            int propertyCount = 0;
            Atom *properties = XListProperties(display, window, &propertyCount);
            const bool embedded = properties
                                  && std::find(properties, properties + propertyCount, xembedInfo)
                                         != properties + propertyCount;
            if (properties)
                XFree(properties);
            XWindowAttributes attributes;
            if (embedded && XGetWindowAttributes(display, window, &attributes)
                && attributes.map_state == IsViewable)
                ++icons;
        }
    }
    XCloseDisplay(display);
    XSetErrorHandler(previousHandler);
    return icons;
}

} // namespace belltest
