/*
 * Prints the benchmark's results as a Markdown table and takes the time and memory figures that
 * fill it; heading() has to come before the first row().
 */
#include "Report.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unistd.h>

void Report::heading()
{
    std::puts("| what | measured | goal | | floor |\n|---|---|---|---|---|");
}

void Report::row(const QString& what, double figure, double floor, double limit, const QString& unit,
                 const QString& floorIs)
{
    // 0.256 is shown as 0.26, and 12.34 as 12.3.
    const auto amount = [&unit](double value) { return QString::number(value, 'f', value < 1 ? 2 : 1) + ' ' + unit; };
    const QStringList cells{what, amount(figure), amount(limit), figure <= limit ? "met" : "MISSED",
                            amount(floor) + ", " + floorIs};
    std::printf("| %s |\n", qPrintable(cells.join(" | ")));
    // Into a pipe, a finished row would otherwise wait in the buffer while the next measurement
    // runs.
    std::fflush(stdout);
}

double Report::percentile(std::vector<double> samples, double percent)
{
    std::ranges::sort(samples);
    // The nearest rank: of 7 samples, 50 percent gives 3.5, rounded up to the fourth smallest.
    // Percent 0 takes the smallest, and at() throws when there are no samples.
    const auto rank = static_cast<std::size_t>(std::ceil(percent / 100 * static_cast<double>(samples.size())));
    return samples.at(std::max<std::size_t>(rank, 1) - 1);
}

double Report::millisecondsOf(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double Report::residentMegabytes(qint64 processId)
{
    QFile statistics(QString("/proc/%1/statm").arg(processId));
    statistics.open(QFile::ReadOnly);
    // The second field counts resident pages: 25,600 of 4,096 bytes are 100 MB. A file that cannot
    // be read gives 0.
    return statistics.readAll().split(' ').value(1).toDouble() * getpagesize() / (1 << 20);
}
