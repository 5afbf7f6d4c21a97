#pragma once

#include <QString>

#include <functional>
#include <vector>

/// The benchmark's table, and the little statistics that it needs.
namespace Report {

void heading();
/// `limit` is the most that the goal allows.
void row(const QString& what, double figure, double floor, double limit, const QString& unit, const QString& floorIs);

double percentile(std::vector<double> samples, double percent);
double millisecondsOf(const std::function<void()>& work);
double residentMegabytes(qint64 processId);

} // namespace Report
