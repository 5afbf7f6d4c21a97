#pragma once

#include "platform/display/NativeLayer.h"

/// An HTML page that the application supplies and that cannot navigate away. It belongs on the stage's native layer.
/// The page posts a text by dispatching a "WebViewMessage" event on its document, with the text as the detail.
///
/// The engine is not linked: it is loaded with the first view, so a launch does not pay for it.
class WebView : public NativeSurface {
    Q_OBJECT

public:
    /// What the engine needs of the process. To be called before the application object is made.
    static void prepareProcess();

    /// Null where the engine cannot be loaded. `agent` names the application to web servers.
    static std::unique_ptr<WebView> create(const QString& agent);

    /// Relative addresses in the page are resolved against `baseUrl`.
    void loadHtml(const QString& html, const QUrl& baseUrl);
    bool isLoading() const { return loading_; }
    /// Does not wait for the script, and drops its result.
    void runJavaScript(const QString& script);

    Signal<> loaded;
    Signal<const QString&> messagePosted;
    /// The process that drew the page is gone.
    Signal<> crashed;

protected:
    void layOut() override { page_->setSize(size()); }

private Q_SLOTS:
    void pageLoaded(bool success);
    void pageMessage(const QString& text);
    void pageCrashed();

private:
    WebView() = default;

    QQuickItem* page_ = nullptr;
    bool loading_ = false;
};
