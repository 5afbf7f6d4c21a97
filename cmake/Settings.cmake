# The settings of the build. An environment variable of the same name overrides each at run time.

macro(domivo_setting name default description)
    set(${name} "${default}" CACHE STRING "${description}")
    string(APPEND DOMIVO_SETTING_ENTRIES "    {\"${name}\", R\"setting(${${name}})setting\"},\n")
endmacro()

domivo_setting(DOMIVO_SITE_ADDRESS "http://127.0.0.1:8642" "Scheme and host of the portal's web API")
domivo_setting(DOMIVO_IMAGE_ADDRESS "" "Scheme and host of the image server; empty for the site address")
domivo_setting(DOMIVO_PROBE_ADDRESS "" "What the connectivity watch probes; empty for the site address")
domivo_setting(DOMIVO_MAP_ASSETS "" "Web folder with the map's scripts and pictures; empty for the bundled ones")
domivo_setting(DOMIVO_MAP_SCRIPT "" "Script of a keyed map service, whose clusterer is in DOMIVO_MAP_ASSETS")
domivo_setting(DOMIVO_MAP_KEY "" "Browser key of the map service")
domivo_setting(DOMIVO_MAP_TILES "https://tile.openstreetmap.org/{z}/{x}/{y}.png" "Tiles of the bundled map")
domivo_setting(DOMIVO_ANALYTICS_ID "" "Application identifier for the analytics log")
domivo_setting(DOMIVO_ANALYTICS_KEY "" "Application key for the analytics log")
domivo_setting(DOMIVO_STORE_ID "" "Store identifier; the rate prompt is off without one")
domivo_setting(DOMIVO_SCREEN "480x800" "Window size, or \"full\"")
