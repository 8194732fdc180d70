// What a job on a print queue asks for in colour: the driver file's colour option, and the
// job options given what the print dialog left.

#include "platform/printer/job_colour.h"

#include "support/file_helpers.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace ovane::printer;

namespace {

// A driver file with one option `keyword`, its choices and its default.
QByteArray ppdWith(const char* keyword, const QStringList& choices, const char* byDefault) {
    QByteArray ppd = "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*LanguageEncoding: ISOLatin1\n"
                     "*ModelName: \"Test\"\n*NickName: \"Test\"\n*ColorDevice: True\n";
    ppd += QByteArray("*OpenUI *") + keyword + ": PickOne\n*Default" + keyword + ": " + byDefault +
           "\n";
    for (const QString& choice : choices)
        ppd += QByteArray("*") + keyword + " " + choice.toLatin1() + "/" + choice.toLatin1() +
               ": \"\"\n";
    ppd += QByteArray("*CloseUI: *") + keyword + "\n";
    return ppd;
}

} // namespace

// The standard option and the makers' own, the default kept when it prints in colour; an
// option without a colour choice, or a file without a colour option, is none.
TEST(JobColour, TheDriverFilesColourOption) {
    struct Case {
        const char* name;
        QByteArray ppd;
        ColourOption expected;
    };
    const Case cases[] = {
        {"grey by default",
         ppdWith("ColorModel", {"Gray", "RGB"}, "Gray"),
         {"ColorModel", {"Gray"}, "RGB", "Gray"}},
        {"colour by default, several greys",
         ppdWith("ColorModel", {"Gray", "Black", "RGB", "CMYK"}, "CMYK"),
         {"ColorModel", {"Gray", "Black"}, "CMYK", "CMYK"}},
        {"a maker's own option",
         ppdWith("HPColorMode", {"grayscale", "colorsmart"}, "grayscale"),
         {"HPColorMode", {"grayscale"}, "colorsmart", "grayscale"}},
        {"only grey", ppdWith("ColorModel", {"Gray"}, "Gray"), {}},
        {"no colour option", ppdWith("MediaType", {"Plain", "Glossy"}, "Plain"), {}},
        {"not a driver file", "bonjour", {}},
    };
    QTemporaryDir folder;
    for (const Case& c : cases) {
        const QString file = folder.filePath(QString::fromLatin1(c.name) + ".ppd");
        ASSERT_TRUE(ovane::test::writeFileBytes(file, c.ppd));
        const ColourOption got = colourOptionOfPpd(file);
        EXPECT_EQ(got.keyword.toStdString(), c.expected.keyword.toStdString()) << c.name;
        EXPECT_EQ(got.greyChoices.join(",").toStdString(),
                  c.expected.greyChoices.join(",").toStdString())
            << c.name;
        EXPECT_EQ(got.colourChoice.toStdString(), c.expected.colourChoice.toStdString()) << c.name;
        EXPECT_EQ(got.defaultChoice.toStdString(), c.expected.defaultChoice.toStdString())
            << c.name;
    }
    EXPECT_EQ(colourOptionOfPpd(folder.filePath("missing.ppd")), ColourOption{});
}

// A job asks for colour unless the dialog set the colour option to a grey other than the
// queue's default; the dialog's other options stay, and its own colour choice is not
// replaced.
TEST(JobColour, AJobAsksForColourUnlessTheDialogChoseGrey) {
    const ColourOption colourByDefault{"ColorModel", {"Gray", "Black"}, "RGB", "RGB"};
    const ColourOption greyByDefault{"ColorModel", {"Gray", "Black"}, "RGB", "Gray"};
    struct Case {
        const char* name;
        QStringList dialog;
        ColourOption option;
        JobColour expected;
    };
    const Case cases[] = {
        {"nothing chosen",
         {},
         greyByDefault,
         {false, {"print-color-mode", "color", "ColorModel", "RGB"}}},
        {"the queue's grey left as the dialog opens on it",
         {"ColorModel", "Gray", "job-priority", "80"},
         greyByDefault,
         {false, {"job-priority", "80", "print-color-mode", "color", "ColorModel", "RGB"}}},
        {"grey chosen",
         {"job-priority", "80", "ColorModel", "Gray"},
         colourByDefault,
         {true, {"job-priority", "80", "ColorModel", "Gray", "print-color-mode", "monochrome"}}},
        {"another grey chosen",
         {"ColorModel", "Black"},
         greyByDefault,
         {true, {"ColorModel", "Black", "print-color-mode", "monochrome"}}},
        {"another colour chosen",
         {"ColorModel", "CMYK"},
         greyByDefault,
         {false, {"ColorModel", "CMYK", "print-color-mode", "color"}}},
        {"a queue without a driver file",
         {"job-priority", "80"},
         {},
         {false, {"job-priority", "80", "print-color-mode", "color"}}},
        {"a grey mode left from elsewhere",
         {"print-color-mode", "monochrome"},
         {},
         {false, {"print-color-mode", "color"}}},
    };
    for (const Case& c : cases) {
        const JobColour got = jobColour(c.dialog, c.option);
        EXPECT_EQ(got.grey, c.expected.grey) << c.name;
        EXPECT_EQ(got.options.join(" ").toStdString(), c.expected.options.join(" ").toStdString())
            << c.name;
    }
}
