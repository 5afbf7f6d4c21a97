import QtQuick

// The editor inside a single-line TextInput control.
TextInput {
    property bool masked
    property int returnKey
    property alias admissible: restriction.regularExpression

    signal returned
    signal tabbed

    function placeCursor(point) {
        cursorPosition = positionAt(point.x, point.y)
    }

    clip: true
    verticalAlignment: TextInput.AlignVCenter
    echoMode: masked ? TextInput.Password : TextInput.Normal
    passwordCharacter: "•"
    renderType: TextInput.NativeRendering
    validator: RegularExpressionValidator { id: restriction }

    EnterKey.type: returnKey
    Keys.onReturnPressed: returned()
    Keys.onEnterPressed: returned()
    Keys.onTabPressed: tabbed()
}
