#pragma once

#include <QString>

// The application's help. The help file named at start-up ("help\rlw6.chm") is a Windows help file; on
// other systems a page of the same name with the extension ".html" beside it is opened instead.
class HelpViewer {
public:
    static void setHelpFile(const QString& relativePath);
    static QString helpFile();
    // Opens the help at the topic of the context number (0: the contents). False when there is no help.
    static bool showTopic(int helpContext);
};
