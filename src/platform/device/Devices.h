/*
 * Bundles the device services as owned objects behind their base types, and as functions where
 * something is made or asked on demand. The defaults are member initializers, so one member can be
 * replaced while the others stay as they are.
 */
#pragma once

#include "platform/controls/WebView.h"
#include "platform/device/Accelerometer.h"
#include "platform/device/Geolocation.h"
#include "platform/device/LinkOpener.h"
#include "platform/device/PhotoSource.h"
#include "platform/display/GpuProfile.h"
#include "platform/storage/KeychainSecrets.h"

/// Everything that the application takes from the device, real by default. Tests put stand-ins here.
struct Devices {
    std::unique_ptr<Clock> clock = std::make_unique<SystemClock>();
    std::unique_ptr<Accelerometer> accelerometer = std::make_unique<Accelerometer>();
    std::unique_ptr<Geolocation> geolocation = std::make_unique<Geolocation>();
    std::unique_ptr<LinkOpener> linkOpener = std::make_unique<LinkOpener>();
    std::unique_ptr<PhotoSource> camera = std::make_unique<Camera>();
    std::unique_ptr<PhotoSource> cameraRoll = std::make_unique<CameraRoll>();
    std::unique_ptr<SecretStore> secrets = std::make_unique<KeychainSecrets>("Domivo");
    // A function, since a view is made when one is wanted; its result can be null, which callers
    // must expect.
    std::function<std::unique_ptr<WebView>(const QString& agent)> createWebView = WebView::create;
    std::function<bool(const QString& profile)> grantsGpuProfile = GpuProfile::isGranted;
    // Read when the struct is made. Systems other than iOS give their own product name.
    QString manufacturer = QSysInfo::productType() == "ios" ? "Apple iOS" : QSysInfo::prettyProductName();
};
