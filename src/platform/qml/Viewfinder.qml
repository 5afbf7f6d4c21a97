import QtQuick
import QtMultimedia

// The live picture of the default camera.
VideoOutput {
    id: output

    readonly property bool available: devices.videoInputs.length > 0

    // The path is empty when the camera has failed.
    signal captured(string path)

    function capture(path) {
        if (still.readyForCapture)
            still.captureToFile(path)
    }

    MediaDevices { id: devices }

    CaptureSession {
        videoOutput: output
        camera: Camera {
            active: output.available
            onErrorOccurred: output.captured("")
        }
        imageCapture: ImageCapture {
            id: still
            onImageSaved: (request, path) => output.captured(path)
            onErrorOccurred: output.captured("")
        }
    }
}
