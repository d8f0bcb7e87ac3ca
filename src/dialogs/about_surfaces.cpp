/*
 * Makes and releases the About scene's seven bitmaps and their memory contexts, with one list of
 * surfaces behind clearing, context creation, selection and release. ClearSceneObjects comes
 * first, then CreateSceneSurfaces, which loads each picture before the work pictures that take
 * their size from it. A failure returns its text at once and leaves what was already made in
 * about_scene, where DestroySceneSurfaces finds it.
 */
#include <array>

#include "base/shared_state.h"
#include "dialogs/about_scene.h"
#include "render/surfaces.h"

AboutScene about_scene = {};

namespace {

constexpr WORD kLogoPicture = 110;
constexpr WORD kFilmPicture = 111;
constexpr WORD kHolePicture = 112;

constexpr char kNoBitmap[] = "Fail to load bitmap image";
constexpr char kNoPicture[] = "Insufficient memory to create bitmap image";
constexpr char kNoContext[] = "Insufficient memory to create memory device";

constexpr int kSurfaceCount = 7;

// In the order they are created and released.
std::array<SceneSurface*, kSurfaceCount> AllSurfaces() {
  AboutScene& s = about_scene;
  return {&s.logo_surface,      &s.logo_mask_surface, &s.film_surface, &s.hole_surface,
          &s.cell_mask_surface, &s.cell_surface,      &s.scene_surface};
}

bool LoadPicture(WORD number, SceneSurface& surface, int32_t* width, int32_t* height) {
  surface.picture = LoadBitmapA(module_instance, MAKEINTRESOURCEA(number));
  BITMAP size{};
  // When only the size query fails, the loaded bitmap stays in the surface, so
  // DestroySceneSurfaces still deletes it.
  if (surface.picture == nullptr || GetObjectA(surface.picture, sizeof size, &size) == 0) {
    return false;
  }
  *width = size.bmWidth;
  *height = size.bmHeight;
  return true;
}

bool CreateMask(SceneSurface& surface, int32_t width, int32_t height) {
  // One plane of one bit per pixel. The bits start undefined; painting fills them from the colour
  // picture before each use.
  surface.picture = CreateBitmap(width, height, 1, 1, nullptr);
  return surface.picture != nullptr;
}

bool CreateColour(SceneSurface& surface, HDC window_context, int32_t width, int32_t height) {
  // Needs the window's context: a new memory context holds a 1-bit bitmap, and a bitmap compatible
  // with that would be monochrome.
  surface.picture = CreateCompatibleBitmap(window_context, width, height);
  return surface.picture != nullptr;
}

bool CreateWorkPictures(HDC window_context) {
  AboutScene& s = about_scene;
  const int32_t size = SheetCellWidth();
  return CreateMask(s.cell_mask_surface, size, size) &&
         CreateColour(s.cell_surface, window_context, size, size) &&
         CreateColour(s.scene_surface, window_context, s.film_width, s.film_height);
}

bool CreateContexts(HDC window_context) {
  for (SceneSurface* surface : AllSurfaces()) {
    surface->context = CreateCompatibleDC(window_context);
    if (surface->context == nullptr) return false;
  }
  return true;
}

}  // namespace

void ClearSceneObjects() {
  // Overwrites the handles without deleting anything, so the previous opening's surfaces must
  // already be released.
  for (SceneSurface* surface : AllSurfaces()) *surface = {};
  AboutScene& s = about_scene;
  s.logo_width = s.logo_height = s.film_width = s.film_height = 0;
  s.hole_width = s.hole_height = s.client_width = s.client_height = 0;
  s.picture_scale = 1;
}

const char* CreateSceneSurfaces(HDC window_context) {
  AboutScene& s = about_scene;
  if (!LoadPicture(kLogoPicture, s.logo_surface, &s.logo_width, &s.logo_height)) return kNoBitmap;
  if (!CreateMask(s.logo_mask_surface, s.logo_width, s.logo_height)) return kNoPicture;
  if (!LoadPicture(kFilmPicture, s.film_surface, &s.film_width, &s.film_height)) return kNoBitmap;
  if (!LoadPicture(kHolePicture, s.hole_surface, &s.hole_width, &s.hole_height)) return kNoBitmap;
  if (!CreateWorkPictures(window_context)) return kNoPicture;
  if (!CreateContexts(window_context)) return kNoContext;
  // The default bitmaps replaced here are not kept, so nothing is selected back later: deleting
  // the context is what frees its picture for deletion.
  for (SceneSurface* surface : AllSurfaces()) SelectObject(surface->context, surface->picture);
  return nullptr;
}

// The handles are forgotten too: a dialog that goes before its opening has
// cleared them must not delete the previous opening's handles again.
void DestroySceneSurfaces() {
  for (SceneSurface* surface : AllSurfaces()) {
    // Null entries are normal after a failed opening, which stops at the first surface it cannot
    // make.
    if (surface->context != nullptr) DeleteDC(surface->context);
  }
  for (SceneSurface* surface : AllSurfaces()) {
    if (surface->picture != nullptr) DeleteObject(surface->picture);
    *surface = {};
  }
}
