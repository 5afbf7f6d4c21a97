#pragma once

class Injector;

/// The list of the application's shared objects.
namespace GameObjectProvider {

void registerAll(Injector& injector);

} // namespace GameObjectProvider
