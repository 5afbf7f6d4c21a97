/*
 * Creates items from QML files, with one engine for all and one compiled component kept per name.
 */
#include "platform/display/QmlTemplates.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

QmlTemplates::QmlTemplates() = default;
// Defined here because the unique pointers need the complete engine and component types, which the
// header only declares.
QmlTemplates::~QmlTemplates() = default;

QQuickItem* QmlTemplates::create(const QString& name, QQuickItem* parent, const QVariantMap& properties)
{
    if (!engine_)
        engine_ = std::make_unique<QQmlEngine>();
    auto& component = components_[name];
    // A component that failed to load is kept too, so later calls warn and return null without
    // loading again.
    if (!component)
        component = std::make_unique<QQmlComponent>(engine_.get(), QUrl("qrc:/platform/qml/" + name + ".qml"));

    auto* item =
        component->isReady() ? qobject_cast<QQuickItem*>(component->createWithInitialProperties(properties)) : nullptr;
    if (!item) {
        qWarning().noquote() << "[QmlTemplates]" << component->errorString();
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    // The first parent owns the item and frees it, the second makes it part of the scene.
    item->setParent(parent);
    item->setParentItem(parent);
    return item;
}
