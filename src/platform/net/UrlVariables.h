#pragma once

#include <QString>

#include <vector>

/// The variables of a query or of a URL-encoded form, in order.
class UrlVariables {
public:
    using Variable = std::pair<QString, QString>;

    UrlVariables() = default;
    UrlVariables(std::initializer_list<Variable> variables) : variables_(variables) {}

    /// Replaces the variable of that name, or appends it.
    void set(const QString& name, const QString& value);
    bool isEmpty() const { return variables_.empty(); }

    /// Percent-encoded UTF-8. Unlike QUrlQuery it leaves no "+" for a server to read as a blank.
    QByteArray encode() const;

private:
    std::vector<Variable> variables_;
};
