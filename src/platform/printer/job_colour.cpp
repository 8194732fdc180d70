#include "platform/printer/job_colour.h"

#include <QFile>
#include <QPrintEngine>
#include <QPrinter>

// The driver file interface of libcups is the only one that reads a queue's own options;
// CUPS marks it deprecated without a replacement for driver files.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/cups.h>
#include <cups/ppd.h>

namespace ovane::printer {

namespace {

// Where Qt's CUPS print engine keeps the extra options of a job (QPrintEngine's
// PPK_CupsOptions): a list of name, value pairs.
const auto kJobOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

const QString kColorMode = QStringLiteral("print-color-mode");

// The colour options of driver files with their grey choice, as CUPS maps a monochrome job
// to them: the standard one first, then the makers' own.
struct KnownOption {
    const char* keyword;
    const char* grey;
};
constexpr KnownOption kKnownOptions[] = {{"ColorModel", "Gray"},
                                         {"HPColorMode", "grayscale"},
                                         {"BRMonoColor", "Mono"},
                                         {"CNIJSGrayScale", "1"},
                                         {"HPColorAsGray", "True"}};

// Other names drivers give their grey choices ("ColorModel Black", "Grayscale"...).
bool isGreyName(const QString& choice, const char* grey) {
    static const QStringList names = {QStringLiteral("Gray"), QStringLiteral("Grayscale"),
                                      QStringLiteral("Black"), QStringLiteral("Mono"),
                                      QStringLiteral("Monochrome")};
    return choice == QLatin1String(grey) || names.contains(choice, Qt::CaseInsensitive);
}

// The colour option of `ppd`, as its choices are marked now.
ColourOption colourOptionIn(ppd_file_t* ppd) {
    for (const KnownOption& known : kKnownOptions) {
        ppd_option_t* option = ppdFindOption(ppd, known.keyword);
        if (!option || !ppdFindChoice(option, known.grey))
            continue;
        ColourOption found;
        QStringList colours;
        for (int i = 0; i < option->num_choices; ++i) {
            const QString choice = QString::fromLatin1(option->choices[i].choice);
            (isGreyName(choice, known.grey) ? found.greyChoices : colours) << choice;
        }
        if (colours.isEmpty())
            continue;
        const QString byDefault = QString::fromLatin1(option->defchoice);
        found.keyword = QString::fromLatin1(known.keyword);
        found.colourChoice = colours.contains(byDefault) ? byDefault : colours.first();
        const ppd_choice_t* marked = ppdFindMarkedChoice(ppd, known.keyword);
        found.defaultChoice = marked ? QString::fromLatin1(marked->choice) : byDefault;
        return found;
    }
    return {};
}

// The value of option `name` among name, value pairs; a null string when it is not there.
QString valueOf(const QStringList& options, const QString& name) {
    for (qsizetype i = 0; i + 1 < options.size(); i += 2)
        if (options[i] == name)
            return options[i + 1];
    return QString();
}

QStringList without(const QStringList& options, const QString& name) {
    QStringList kept;
    for (qsizetype i = 0; i + 1 < options.size(); i += 2)
        if (options[i] != name)
            kept << options[i] << options[i + 1];
    return kept;
}

// The colour option of the driver file `ppdFile`, its choices marked by their defaults, then
// by `dest`'s options when there is one.
ColourOption colourOptionOfFile(const QString& ppdFile, const cups_dest_t* dest) {
    ppd_file_t* ppd = ppdOpenFile(QFile::encodeName(ppdFile).constData());
    if (!ppd)
        return {};
    ppdMarkDefaults(ppd);
    if (dest)
        cupsMarkOptions(ppd, dest->num_options, dest->options);
    const ColourOption found = colourOptionIn(ppd);
    ppdClose(ppd);
    return found;
}

} // namespace

ColourOption colourOptionOfPpd(const QString& ppdFile) {
    return colourOptionOfFile(ppdFile, nullptr);
}

ColourOption colourOptionOfQueue(const QString& queue) {
    // Qt names a queue's instance "queue/instance"; the driver file is the queue's.
    const QByteArray name = queue.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    const QByteArray instance = queue.section(QLatin1Char('/'), 1).toLocal8Bit();
    if (name.isEmpty())
        return {};
    const char* file = cupsGetPPD2(CUPS_HTTP_DEFAULT, name.constData());
    if (!file)
        return {}; // no driver file (a raw queue), or the server out of reach
    const QString copy = QFile::decodeName(file);
    // The queue's defaults ("print-color-mode" among them), marked as the print dialog marks
    // them, so that its default is the choice the dialog opens on.
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(),
                                         instance.isEmpty() ? nullptr : instance.constData());
    const ColourOption found = colourOptionOfFile(copy, dest);
    cupsFreeDests(dest ? 1 : 0, dest);
    QFile::remove(copy); // the copy is the caller's
    return found;
}

#pragma GCC diagnostic pop

JobColour jobColour(const QStringList& dialogOptions, const ColourOption& option) {
    JobColour job;
    job.options = without(dialogOptions, kColorMode);
    const QString chosen =
        option.keyword.isEmpty() ? QString() : valueOf(job.options, option.keyword);
    const bool greyChosen = !chosen.isNull() && option.greyChoices.contains(chosen);
    job.grey = greyChosen && chosen != option.defaultChoice;
    job.options << kColorMode
                << (job.grey ? QStringLiteral("monochrome") : QStringLiteral("color"));
    if (!job.grey && !option.keyword.isEmpty() && (chosen.isNull() || greyChosen))
        job.options = without(job.options, option.keyword) << option.keyword << option.colourChoice;
    return job;
}

QStringList jobOptions(const QPrinter& printer) {
    return printer.printEngine()->property(kJobOptionsKey).toStringList();
}

void setJobOptions(QPrinter& printer, const QStringList& options) {
    printer.printEngine()->setProperty(kJobOptionsKey, options);
}

} // namespace ovane::printer
