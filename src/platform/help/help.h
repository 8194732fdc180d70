#pragma once

// The program's help: WinHelpA opens our own help file in a built-in viewer.
//
// Help file format: one HTML (UTF-8) file. Each topic is a section that starts with
//   <h2 id="topic-N">Title</h2>
// (N the topic number) and runs to the next such heading. A topic's keywords are given in its
// section (by custom on the line right after the heading) as
//   <p class="keywords">mot clé; autre mot; ...</p>
// (separated by ";"; not shown in the topic), listed in the index and searched by the
// keyword box. Text before the first topic is the file's preface (title, contents). The
// contents list shows the topics' titles in file order. Links "#topic-N" open topic N.

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace ovane::help {

enum class HelpCommand {
    HELP_CONTEXT,    // show the topic whose number is given
    HELP_FINDER,     // show the contents
    HELP_PARTIALKEY, // search the keywords for the given text (empty: the keyword list)
    HELP_QUIT,       // close the viewer
};

// Opens (or raises) the help viewer on `helpFile`. A file that cannot be read or holds no
// topic gives a French message (MsgBox) and nothing else. Never blocks.
void WinHelpA(QWidget* parent, const QString& helpFile, HelpCommand command,
              const QString& keyOrTopic = {});

// One topic of a help file.
struct HelpTopic {
    int number = 0;
    QString title;
    QStringList keywords;
    QString html; // the section, heading included
};

// A help file as read: its topics in file order and what comes before the first one, or,
// when it cannot be read, why (in French).
struct HelpFile {
    QList<HelpTopic> topics;
    QString preface;
    QString error; // empty when it was read
};
HelpFile readHelpFile(const QString& path);

// The topics one of whose keywords (or, failing that, title) starts with `text`, case and
// accents ignored; with none, those that contain it.
QList<HelpTopic> findTopics(const QList<HelpTopic>& topics, const QString& text);

// The viewer window WinHelpA opened (null when none is open). For tests and the main window.
class HelpViewer;
HelpViewer* helpViewer();

} // namespace ovane::help
