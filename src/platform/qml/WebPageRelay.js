// Runs beside the page of a WebView and hands its messages to the application.
(() => {
    const host = new Promise(resolve => new QWebChannel(qt.webChannelTransport, channel => resolve(channel.objects.host)));
    document.addEventListener("WebViewMessage", event => host.then(object => object.post(String(event.detail))));
})();
