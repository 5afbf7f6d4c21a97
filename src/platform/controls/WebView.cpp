/*
 * Drives a web page held in a QML item. Calls go to the page by name through `invokeMethod`; what
 * happens there comes back as the item's signals, which the slots pass on to this class's own
 * listeners. `prepareProcess` has to run before the application object is made, since Qt reads the
 * shared-context attribute at that point.
 */
#include "platform/controls/WebView.h"

#include "platform/display/QmlTemplates.h"
#include "platform/wiring/UncaughtErrors.h"

#include <QLoggingCategory>
#include <QStandardPaths>

#include <unistd.h>

void WebView::prepareProcess()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The engine ends the process rather than start its sandbox as root. Everyone else keeps the sandbox.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // Flags already in the environment are kept, after this one.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-background-networking " + qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"));
    // Or it prints a page about its set-up when it starts.
    QLoggingCategory::setFilterRules("qt.webenginecontext.info=false");
}

std::unique_ptr<WebView> WebView::create(const QString& agent)
{
    const QString cacheFolder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/web";
    std::unique_ptr<WebView> view(new WebView);
    QQuickItem* page = view->page_ =
        Inject<QmlTemplates>()->create("WebPage", view.get(), {{"agent", agent}, {"cacheFolder", cacheFolder}});
    // Without a page there is no view either: the caller gets null.
    if (!page)
        return nullptr;
    connect(page, SIGNAL(pageLoaded(bool)), view.get(), SLOT(pageLoaded(bool)));
    connect(page, SIGNAL(pageMessage(QString)), view.get(), SLOT(pageMessage(QString)));
    connect(page, SIGNAL(pageCrashed()), view.get(), SLOT(pageCrashed()));
    return view;
}

void WebView::loadHtml(const QString& html, const QUrl& baseUrl)
{
    // Set before the call, so that a `pageLoaded` arriving during it is not overwritten.
    loading_ = true;
    QMetaObject::invokeMethod(page_, "show", Q_ARG(QVariant, html), Q_ARG(QVariant, baseUrl));
}

void WebView::runJavaScript(const QString& script)
{
    QMetaObject::invokeMethod(page_, "run", Q_ARG(QVariant, script));
}

void WebView::pageLoaded(bool success)
{
    // Cleared before the signal, so that a listener may call `loadHtml` again and leave it set. A
    // failed load clears it too but fires nothing.
    loading_ = false;
    if (success)
        UncaughtErrors::guard([this] { loaded.fire(); });
}

void WebView::pageMessage(const QString& text)
{
    UncaughtErrors::guard([&] { messagePosted.fire(text); });
}

void WebView::pageCrashed()
{
    // A crash ends a load under way as well.
    loading_ = false;
    UncaughtErrors::guard([this] { crashed.fire(); });
}
