/*
 * Reads one HTML help file into numbered topics by cutting its body at the topic headings, and
 * shows them in a window with a contents list, a keyword index and a browser pane. readHelpFile
 * does the parsing and findTopics the matching. HelpViewer holds the parsed topics and sends list
 * clicks, typed searches and "#topic-N" links to showTopic. WinHelpA keeps at most one viewer in a
 * guarded pointer, loads a file into it only when the file name differs, then carries out the
 * command. The stylesheet of the file read last is kept at file scope and put into every page
 * shown.
 */
#include "platform/help/help.h"

#include "platform/forms/msgbox.h"
#include "platform/forms/twips.h"
#include "platform/help/help_viewer.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

namespace ovane::help {

namespace {

// QPointer turns null once the viewer is deleted on close (WA_DeleteOnClose), so WinHelpA then
// builds a new one.
QPointer<HelpViewer> theViewer;

// Capture 1 is the digits after "topic-", capture 2 the heading's inner HTML; DotMatchesEverything
// lets a title span lines, and the lazy .*? stops at the first closing </h2>.
const QRegularExpression& topicHeading() {
    static const QRegularExpression re(
        QStringLiteral(R"(<h2\b[^>]*\bid\s*=\s*["']topic-(\d+)["'][^>]*>(.*?)</h2\s*>)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return re;
}

// Only the first such paragraph of a section is read, since it is used with match, not
// globalMatch.
const QRegularExpression& keywordsLine() {
    static const QRegularExpression re(
        QStringLiteral(R"(<p\b[^>]*\bclass\s*=\s*["']keywords["'][^>]*>(.*?)</p\s*>)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return re;
}

// The plain text of an HTML fragment (entities decoded, tags dropped).
QString plainText(const QString& html) {
    QTextDocument doc;
    doc.setHtml(html);
    return doc.toPlainText().simplified();
}

// Lower case without accents, for matching what a user types.
QString folded(const QString& text) {
    // NFD splits "é" into "e" plus a combining accent, which the loop drops as a non-spacing mark;
    // "Clé  Élève" ends as "cle eleve" after case folding and simplified().
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString out;
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            out.append(c);
    return out.toCaseFolded().simplified();
}

QString bodyOf(const QString& html) {
    // Takes the body's content up to </body>, or to the end of the text when that tag is missing;
    // a file with no <body> is used whole.
    static const QRegularExpression body(QStringLiteral(R"(<body\b[^>]*>(.*?)(</body\s*>|$))"),
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    const auto m = body.match(html);
    return m.hasMatch() ? m.captured(1) : html;
}

// Takes the first <style> block only, tags included, so it can go back into the head of each page
// shown.
QString styleOf(const QString& html) {
    static const QRegularExpression style(QStringLiteral(R"(<style\b[^>]*>.*?</style\s*>)"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    const auto m = style.match(html);
    return m.hasMatch() ? m.captured(0) : QString();
}

// Set by each readHelpFile that opens its file, before topics are looked for, and read by every
// showHtml.
QString fileStyle;

} // namespace

HelpFile readHelpFile(const QString& path) {
    HelpFile read;
    QFile file(path);
    // On failure the error text is the only result: topics and preface stay empty.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        read.error =
            QStringLiteral("Le fichier d'aide « %1 » est introuvable ou illisible.").arg(path);
        return read;
    }
    // The bytes are taken as UTF-8 whatever charset the file itself declares.
    const QString html = QString::fromUtf8(file.readAll());
    fileStyle = styleOf(html);
    const QString body = bodyOf(html);

    auto it = topicHeading().globalMatch(body);
    QList<QRegularExpressionMatch> headings;
    while (it.hasNext())
        headings.append(it.next());
    if (headings.isEmpty()) {
        read.error =
            QStringLiteral("Le fichier d'aide « %1 » ne contient aucune rubrique.").arg(path);
        return read;
    }
    // The preface is all of the body before the first heading.
    read.preface = body.left(headings.first().capturedStart());
    for (qsizetype i = 0; i < headings.size(); ++i) {
        const auto& h = headings[i];
        // A topic runs from its heading's start to the next heading's start, or to the body's end
        // for the last: headings at 100 and 400 in a 900-character body give [100,400) and
        // [400,900).
        const qsizetype end =
            i + 1 < headings.size() ? headings[i + 1].capturedStart() : body.size();
        HelpTopic topic;
        // Duplicate numbers are kept as separate topics; showTopic and links only ever reach the
        // first.
        topic.number = h.captured(1).toInt();
        topic.title = plainText(h.captured(2));
        topic.html = body.mid(h.capturedStart(), end - h.capturedStart());
        const auto k = keywordsLine().match(topic.html);
        if (k.hasMatch()) {
            // Split on ';' after entities are decoded: "mot clé; autre ;;" gives "mot clé" and
            // "autre", empty pieces dropped.
            for (const QString& word : plainText(k.captured(1)).split(QLatin1Char(';')))
                if (!word.trimmed().isEmpty())
                    topic.keywords.append(word.trimmed());
            // Positions are within topic.html, where the match was made, so the paragraph is cut
            // out and not displayed.
            topic.html.remove(k.capturedStart(), k.capturedLength());
        }
        read.topics.append(topic);
    }
    return read;
}

QList<HelpTopic> findTopics(const QList<HelpTopic>& topics, const QString& text) {
    // Blank text, or text that folds to nothing, finds no topic.
    const QString what = folded(text);
    QList<HelpTopic> found;
    if (what.isEmpty())
        return found;
    // The title is tested in the same way as each keyword, in both passes.
    auto matches = [&](const HelpTopic& t, bool prefix) {
        QStringList words = t.keywords;
        words.append(t.title);
        for (const QString& w : words) {
            const QString f = folded(w);
            if (prefix ? f.startsWith(what) : f.contains(what))
                return true;
        }
        return false;
    };
    // Prefix matches win: "port" finds "portail" but not "rapport"; substring matches are tried
    // only when no topic has a prefix match.
    for (const HelpTopic& t : topics)
        if (matches(t, true))
            found.append(t);
    if (found.isEmpty())
        for (const HelpTopic& t : topics)
            if (matches(t, false))
                found.append(t);
    return found;
}

// Qt::Window makes it a top-level window even with a parent.
HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmAide"));
    setWindowTitle(QStringLiteral("Aide de Ovane"));
    setAttribute(Qt::WA_DeleteOnClose);

    tabs_ = new QTabWidget(this);
    contents_ = new QListWidget;
    contents_->setObjectName(QStringLiteral("lstSommaire"));
    tabs_->addTab(contents_, QStringLiteral("Sommaire"));

    auto* index = new QWidget;
    auto* indexLayout = new QVBoxLayout(index);
    auto* prompt = new QLabel(QStringLiteral("&Tapez le mot clé à rechercher :"));
    searchBox_ = new QLineEdit;
    searchBox_->setObjectName(QStringLiteral("txtRecherche"));
    prompt->setBuddy(searchBox_);
    results_ = new QListWidget;
    results_->setObjectName(QStringLiteral("lstResultats"));
    indexLayout->addWidget(prompt);
    indexLayout->addWidget(searchBox_);
    indexLayout->addWidget(results_);
    tabs_->addTab(index, QStringLiteral("Index"));

    browser_ = new QTextBrowser;
    // The browser does not follow links itself; each click reaches onLink.
    browser_->setOpenLinks(false);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(tabs_);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 3);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(splitter);
    resize(820, 560);

    // Each item carries its topic number under Qt::UserRole, in both lists.
    auto openItem = [this](QListWidgetItem* item) {
        if (item)
            showTopic(item->data(Qt::UserRole).toInt());
    };
    connect(contents_, &QListWidget::itemActivated, this, openItem);
    connect(contents_, &QListWidget::itemClicked, this, openItem);
    connect(results_, &QListWidget::itemActivated, this, openItem);
    connect(results_, &QListWidget::itemClicked, this, openItem);
    connect(searchBox_, &QLineEdit::textEdited, this,
            [this](const QString& text) { search(text); });
    // Enter opens the selected result, or the first one; on an empty list item(0) is null, which
    // openItem ignores.
    connect(searchBox_, &QLineEdit::returnPressed, this, [this, openItem] {
        openItem(results_->currentItem() ? results_->currentItem() : results_->item(0));
    });
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpViewer::onLink);
}

bool HelpViewer::openFile(const QString& path) {
    HelpFile read = readHelpFile(path);
    if (!read.error.isEmpty()) {
        forms::MsgBox(read.error, forms::MsgButtons::OK, forms::MsgIcon::Exclamation);
        return false;
    }
    // State is replaced only after a successful read, so a failed openFile leaves the viewer
    // showing its previous file.
    path_ = path;
    topics_ = std::move(read.topics);
    preface_ = std::move(read.preface);
    fillContents();
    // An empty search fills the index with every keyword.
    search(QString());
    return true;
}

void HelpViewer::fillContents() {
    contents_->clear();
    for (const HelpTopic& t : topics_) {
        auto* item = new QListWidgetItem(t.title, contents_);
        item->setData(Qt::UserRole, t.number);
    }
}

void HelpViewer::showHtml(const QString& html) {
    // Wrapping the fragment in a full page lets the file's stylesheet apply.
    browser_->setHtml(QStringLiteral("<html><head>") + fileStyle + QStringLiteral("</head><body>") +
                      html + QStringLiteral("</body></html>"));
}

void HelpViewer::showContents() {
    tabs_->setCurrentIndex(0);
    // A preface with no visible text, only tags or spaces, is skipped for the first topic.
    if (plainText(preface_).isEmpty() && !topics_.isEmpty()) {
        showTopic(topics_.first().number);
        return;
    }
    // 0 marks the preface as the page shown.
    current_ = 0;
    contents_->clearSelection();
    showHtml(preface_);
}

bool HelpViewer::showTopic(int number) {
    // Linear scan in file order; the first topic with that number wins.
    for (int i = 0; i < topics_.size(); ++i) {
        if (topics_[i].number != number)
            continue;
        current_ = number;
        showHtml(topics_[i].html);
        contents_->setCurrentRow(i);
        return true;
    }
    forms::MsgBox(
        QStringLiteral("La rubrique %1 est introuvable dans le fichier d'aide.").arg(number),
        forms::MsgButtons::OK, forms::MsgIcon::Exclamation);
    return false;
}

int HelpViewer::search(const QString& text) {
    tabs_->setCurrentIndex(1);
    // The guard avoids resetting the box's text, and its cursor, when the call comes from
    // textEdited.
    if (searchBox_->text() != text)
        searchBox_->setText(text);
    results_->clear();
    if (text.trimmed().isEmpty()) {
        // The whole index: every keyword, alphabetically, with its topic.
        QList<QPair<QString, int>> entries;
        for (const HelpTopic& t : topics_)
            for (const QString& k : t.keywords)
                entries.append({k, t.number});
        // A keyword listed by several topics appears once per topic; the order follows the user's
        // locale.
        std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
            return QString::localeAwareCompare(a.first, b.first) < 0;
        });
        for (const auto& [keyword, number] : entries) {
            auto* item = new QListWidgetItem(keyword, results_);
            item->setData(Qt::UserRole, number);
        }
        return static_cast<int>(entries.size());
    }
    const QList<HelpTopic> found = findTopics(topics_, text);
    for (const HelpTopic& t : found) {
        auto* item = new QListWidgetItem(t.title, results_);
        item->setData(Qt::UserRole, t.number);
    }
    // A lone match is selected and shown at once; with several, the user picks one.
    if (found.size() == 1) {
        results_->setCurrentRow(0);
        showTopic(found.first().number);
    }
    return static_cast<int>(found.size());
}

void HelpViewer::onLink(const QUrl& url) {
    // Only fragments of the form "topic-N" are followed; any other link does nothing.
    static const QRegularExpression topicRef(QStringLiteral(R"(^topic-(\d+)$)"));
    const auto m = topicRef.match(url.fragment());
    if (m.hasMatch())
        showTopic(m.captured(1).toInt());
}

void WinHelpA(QWidget* parent, const QString& helpFile, HelpCommand command,
              const QString& keyOrTopic) {
    // Quitting never creates a viewer.
    if (command == HelpCommand::HELP_QUIT) {
        if (theViewer)
            theViewer->close();
        return;
    }
    // A viewer already on this file is reused as is; another file is loaded into the existing
    // viewer, or into a new one.
    if (!theViewer || theViewer->fileName() != helpFile) {
        auto* viewer = theViewer ? theViewer.data() : new HelpViewer(parent);
        if (!viewer->openFile(helpFile)) {
            // Only a viewer made by this call is deleted; an existing one keeps its previous file.
            if (!theViewer)
                delete viewer;
            return;
        }
        theViewer = viewer;
    }
    switch (command) {
    case HelpCommand::HELP_FINDER:
        theViewer->showContents();
        break;
    case HelpCommand::HELP_PARTIALKEY:
        theViewer->search(keyOrTopic);
        break;
    case HelpCommand::HELP_CONTEXT: {
        bool ok = false;
        // A non-numeric argument, or an unknown number after its message, falls back to the
        // contents.
        const int number = keyOrTopic.trimmed().toInt(&ok);
        if (!ok || !theViewer->showTopic(number))
            theViewer->showContents();
        break;
    }
    case HelpCommand::HELP_QUIT:
        break;
    }
    // Centred only when not yet visible, so a viewer already open stays where it is.
    if (!theViewer->isVisible()) // opens over the program's window, inside the screen
        forms::centreOn(theViewer, parent ? parent->window() : nullptr);
    theViewer->show();
    theViewer->raise();
    theViewer->activateWindow();
}

HelpViewer* helpViewer() {
    return theViewer;
}

} // namespace ovane::help
