/*
 * Keeps the program-wide help system in one pointer; while it is null, an HTML help built on first
 * use serves.
 */
#include "ui/HelpSystem.h"

#include "ui/HtmlHelp.h"

namespace travune {

namespace {
HelpSystem *g_application = nullptr;
}

HelpSystem *HelpSystem::application()
{
    if (g_application)
        return g_application;
    static HtmlHelp defaultHelp;
    return &defaultHelp;
}

void HelpSystem::setApplication(HelpSystem *help)
{
    g_application = help;
}

} // namespace travune
