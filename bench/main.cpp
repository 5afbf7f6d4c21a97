// Run by scripts/bench, which provides the display, the portal and a data folder of its own.

#include "Measures.h"
#include "Report.h"
#include "platform/controls/WebView.h"

#include <QGuiApplication>

#include <iostream>

// The handler covers the whole body, so an exception from any measurement ends the run with its
// message and a failing exit code. Rows printed before it stay.
int main(int argc, char** argv)
try {
    WebView::prepareProcess();
    const QGuiApplication application(argc, argv);
    QStringList parts = QCoreApplication::arguments().mid(1);
    // measurePictures() starts this program again with these arguments and reads two numbers from
    // the last line of its output, so this branch returns before the heading is printed.
    if (parts.size() == 2 && parts.first() == "--pictures-run") {
        runWithPictures(parts.last());
        return EXIT_SUCCESS;
    }
    if (parts.size() == 2 && parts.first() == "--answers-run") {
        runWithAnswers(parts.last());
        return EXIT_SUCCESS;
    }
    // The flag is taken out of the list here, so that `--quick` alone leaves it empty and still
    // runs everything.
    const Effort effort = parts.removeOne("--quick") ? Effort{1, 1, 40, 40, 1, 10'000, 100, 10}
                                                     : Effort{15, 20, 500, 1000, 7, 100'000, 1'000, 1};

    Report::heading();
    // Only the first entry names its type; the others are converted to it.
    for (const auto& [name, measure] : {std::pair("outside", &measureFromOutside),
                                        {"inside", &measureFromInside},
                                        {"photo", &measurePhoto},
                                        {"pictures", &measurePictures},
                                        {"gallery", &measureGallery},
                                        {"bombs", &measureBombs},
                                        {"answers", &measureAnswers},
                                        {"longtext", &measureLongText},
                                        {"link", &measureSlowLink}}) {
        // Names choose measurements but not their order, which is that of the list above.
        if (parts.isEmpty() || parts.contains(name))
            measure(effort);
    }
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return EXIT_FAILURE;
}
