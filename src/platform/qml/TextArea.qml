import QtQuick

// The editor inside a multi-line TextInput control. A text taller than the box moves with the cursor.
FocusScope {
    id: area

    property alias text: edit.text
    property alias font: edit.font
    property alias color: edit.color
    property alias inputMethodHints: edit.inputMethodHints

    signal tabbed

    function placeCursor(point) {
        edit.cursorPosition = edit.positionAt(point.x, point.y - edit.y)
    }

    clip: true

    TextEdit {
        id: edit

        width: area.width
        focus: true
        textFormat: TextEdit.PlainText
        wrapMode: TextEdit.Wrap
        renderType: TextEdit.NativeRendering

        onCursorRectangleChanged: {
            const lowest = area.height - cursorRectangle.y - cursorRectangle.height
            y = Math.min(0, Math.max(Math.min(y, lowest), -cursorRectangle.y, area.height - height))
        }
        Keys.onTabPressed: area.tabbed()
    }
}
