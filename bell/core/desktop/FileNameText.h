#pragma once

#include <QString>

namespace bell {

// How a file edit's text and the file name it stands for convert into each other. A path with a
// blank is shown in double quotes; reading takes the text as it is when it names an existing
// file, and otherwise the first item of the text read as a command line.
QString fileNameToText(const QString &fileName);
QString fileNameFromText(const QString &text);

} // namespace bell
