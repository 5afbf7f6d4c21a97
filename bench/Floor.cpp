// An empty Qt Quick window: what any application on this stack pays before it does anything.

#include <QGuiApplication>
#include <QQmlApplicationEngine>

int main(int argc, char** argv)
{
    const QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick; Window { width: 480; height: 800; color: '#ff1b55'; visible: true }");
    return QGuiApplication::exec();
}
