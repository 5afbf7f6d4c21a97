import QtQuick
import QtMultimedia

// The live picture of the default camera. Without a camera, no capture pipeline is built.
Loader {
    id: viewfinder

    readonly property bool available: devices.videoInputs.length > 0

    // The path is empty when the camera has failed.
    signal captured(string path)

    function capture(path) {
        if (item && item.still.readyForCapture)
            item.still.captureToFile(path)
    }

    MediaDevices { id: devices }

    active: available
    sourceComponent: VideoOutput {
        id: output

        readonly property ImageCapture still: ImageCapture {
            onImageSaved: (request, path) => viewfinder.captured(path)
            onErrorOccurred: viewfinder.captured("")
        }

        CaptureSession {
            videoOutput: output
            imageCapture: output.still
            camera: Camera {
                active: true
                onErrorOccurred: viewfinder.captured("")
            }
        }
    }
}
