// The page's one way to the application, which decodes the text again.
function postToApplication(text) {
    document.dispatchEvent(new CustomEvent("WebViewMessage", {detail: encodeURIComponent(text)}));
}
