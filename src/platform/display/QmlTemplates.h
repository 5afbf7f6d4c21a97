#pragma once

#include <QVariantMap>

#include <map>
#include <memory>

class QQmlComponent;
class QQmlEngine;
class QQuickItem;

/// Makes items from the platform's QML templates. The engine starts with the first one, so a launch does not pay
/// for it.
class QmlTemplates {
public:
    QmlTemplates();
    ~QmlTemplates();

    /// An item of `platform/qml/<name>.qml` as a child of `parent`, or null if its modules cannot be loaded.
    QQuickItem* create(const QString& name, QQuickItem* parent, const QVariantMap& properties = {});

private:
    std::unique_ptr<QQmlEngine> engine_;
    std::map<QString, std::unique_ptr<QQmlComponent>> components_;
};
