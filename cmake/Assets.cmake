# Stages the application directory beside the executables, in the layout that it is installed in.

set(DOMIVO_APP_DIR ${CMAKE_BINARY_DIR}/share/domivo)
set(STAGED_FILES)

macro(domivo_stage source destination)
    add_custom_command(OUTPUT ${DOMIVO_APP_DIR}/${destination}
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${DOMIVO_APP_DIR}/${destination}
        DEPENDS ${source}
        COMMENT "Staging ${destination}")
    list(APPEND STAGED_FILES ${DOMIVO_APP_DIR}/${destination})
endmacro()

set(ASSET_DIR ${PROJECT_SOURCE_DIR}/assets)
file(GLOB_RECURSE ASSET_FILES CONFIGURE_DEPENDS RELATIVE ${ASSET_DIR} ${ASSET_DIR}/*)
list(FILTER ASSET_FILES EXCLUDE REGEX "^builtin/")
foreach(file ${ASSET_FILES})
    domivo_stage(${ASSET_DIR}/${file} ${file})
endforeach()

find_path(ROBOTO_DIR Roboto-Regular.ttf PATHS /usr/share/fonts
    PATH_SUFFIXES truetype/roboto/unhinted/RobotoTTF google-roboto TTF REQUIRED)
foreach(weight Light Regular Medium Bold)
    domivo_stage(${ROBOTO_DIR}/Roboto-${weight}.ttf fonts/Roboto-${weight}.ttf)
endforeach()

find_path(LEAFLET_DIR leaflet.markercluster.min.js PATHS /usr/share/javascript/leaflet REQUIRED)
foreach(file leaflet.min.js leaflet.css leaflet.markercluster.min.js MarkerCluster.css)
    file(REAL_PATH ${LEAFLET_DIR}/${file} source)
    domivo_stage(${source} map/leaflet/${file})
endforeach()

add_custom_target(domivo_assets DEPENDS ${STAGED_FILES})
