#pragma once

// The built-in help viewer that WinHelpA opens: contents and keyword index on the left,
// the topic on the right.

#include "platform/help/help.h"

#include <QWidget>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;

namespace ovane::help {

class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* parent = nullptr);

    // Reads a help file; false (after a French message) when it cannot.
    bool openFile(const QString& path);
    QString fileName() const { return path_; }
    const QList<HelpTopic>& topics() const { return topics_; }

    // Shows the contents list and the file's preface (or its first topic).
    void showContents();
    // Shows topic `number`; false (after a French message) when the file has none.
    bool showTopic(int number);
    // Fills the index with the topics matching `text` (all keywords when empty); a single
    // match is shown at once. Gives the number of matches.
    int search(const QString& text);

    // The topic shown, 0 for the preface.
    int currentTopic() const { return current_; }

    QTextBrowser* browser() const { return browser_; }
    QListWidget* contentsList() const { return contents_; }
    QLineEdit* searchBox() const { return searchBox_; }
    QListWidget* resultsList() const { return results_; }

private:
    void fillContents();
    void showHtml(const QString& html);
    void onLink(const QUrl& url);

    QString path_;
    QString preface_;
    QList<HelpTopic> topics_;
    int current_ = 0;
    QTabWidget* tabs_ = nullptr;
    QListWidget* contents_ = nullptr;
    QLineEdit* searchBox_ = nullptr;
    QListWidget* results_ = nullptr;
    QTextBrowser* browser_ = nullptr;
};

} // namespace ovane::help
