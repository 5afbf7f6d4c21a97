import QtQuick
import QtWebChannel
import QtWebEngine

// The engine's view inside a WebView.
WebEngineView {
    required property string agent
    required property string cacheFolder

    signal pageLoaded(bool success)
    signal pageMessage(string text)
    signal pageCrashed

    function show(html, baseUrl) {
        loadHtml(html, baseUrl)
    }

    function run(script) {
        runJavaScript(script)
    }

    // A touch client needs no keyboard in the page. A touch there hands the engine the focus, and a Tab in the page
    // then goes through the engine's own hand-off of the focus to the window, which can read an item that is gone.
    activeFocusOnTab: false
    onActiveFocusChanged: {
        if (activeFocus)
            focus = false
    }

    settings.localContentCanAccessRemoteUrls: true
    settings.errorPageEnabled: false

    // The channel lives in a script world of its own, out of the page's reach. Only texts cross over, as events.
    webChannelWorld: WebEngineScript.ApplicationWorld
    webChannel: WebChannel {
        registeredObjects: QtObject {
            WebChannel.id: "host"

            function post(text) {
                pageMessage(String(text))
            }
        }
    }

    onLoadingChanged: info => {
        if (info.status === WebEngineView.LoadSucceededStatus || info.status === WebEngineView.LoadFailedStatus)
            pageLoaded(info.status === WebEngineView.LoadSucceededStatus)
    }
    onNavigationRequested: request => {
        const isOurs = request.navigationType === WebEngineNavigationRequest.TypedNavigation
        if (request.isMainFrame && !isOurs)
            request.reject()
    }
    onContextMenuRequested: request => request.accepted = true
    onTooltipRequested: request => request.accepted = true
    onRenderProcessTerminated: pageCrashed()

    Component.onCompleted: {
        // The default profile outlives every view, but begins without a disk cache and with an anonymous agent.
        if (profile.offTheRecord) {
            profile.storageName = "web"
            profile.cachePath = cacheFolder + "/http"
            profile.persistentStoragePath = cacheFolder + "/storage"
            profile.offTheRecord = false
            profile.httpCacheType = WebEngineProfile.DiskHttpCache
            profile.httpCacheMaximumSize = 100 << 20
            profile.persistentCookiesPolicy = WebEngineProfile.NoPersistentCookies
            profile.httpUserAgent += " " + agent
        }
        const sources = ["qrc:/qtwebchannel/qwebchannel.js", "qrc:/platform/qml/WebPageRelay.js"]
        userScripts.collection = sources.map((source, index) => ({
            name: source,
            sourceUrl: Qt.url(source),
            worldId: WebEngineScript.ApplicationWorld,
            injectionPoint: index === 0 ? WebEngineScript.DocumentCreation : WebEngineScript.DocumentReady
        }))
    }
}
