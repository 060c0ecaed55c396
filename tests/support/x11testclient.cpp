#include "x11testclient.h"

#include <cairo.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace testsupport {
namespace {

constexpr std::uint32_t kShiftKeysym = 0xffe1;  // Shift_L

template <typename Reply>
struct ReplyPtr {
    Reply* reply;
    explicit ReplyPtr(Reply* r) : reply(r) {}
    ~ReplyPtr() { std::free(reply); }
    ReplyPtr(const ReplyPtr&) = delete;
    ReplyPtr& operator=(const ReplyPtr&) = delete;
    Reply* operator->() const { return reply; }
    explicit operator bool() const { return reply != nullptr; }
};

}  // namespace

bool WindowPixels::writePNG(const std::string& path) const {
    if (empty()) return false;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return false;
    }
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) row[x] = at(x, y);
    }
    cairo_surface_mark_dirty(surface);
    const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}

X11TestClient::X11TestClient(const std::string& display) {
    int screenNumber = 0;
    connection = xcb_connect(display.c_str(), &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        connection = nullptr;
        return;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
    rootWindow = it.data->root;
    rootDepth = it.data->root_depth;
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(connection, &xcb_test_id);
    hasXTest = ext != nullptr && ext->present;
}

X11TestClient::~X11TestClient() {
    if (connection) xcb_disconnect(connection);
}

xcb_window_t X11TestClient::createTopLevel(int x, int y, int width, int height, std::uint32_t rgb) {
    const xcb_window_t window = xcb_generate_id(connection);
    const std::uint32_t values[] = {rgb, 1 /* override redirect: no window manager here */,
                                    XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, rootWindow,
                      static_cast<int16_t>(x), static_cast<int16_t>(y),
                      static_cast<uint16_t>(width), static_cast<uint16_t>(height), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
    xcb_map_window(connection, window);
    for (int i = 0; i < 200; ++i) {
        ReplyPtr<xcb_get_window_attributes_reply_t> attrs(xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, window), nullptr));
        if (attrs && attrs->map_state == XCB_MAP_STATE_VIEWABLE) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return window;
}

void X11TestClient::destroyWindow(xcb_window_t window) {
    xcb_destroy_window(connection, window);
    sync();
}

void X11TestClient::resizeWindow(xcb_window_t window, int width, int height) {
    const std::uint32_t values[] = {static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)};
    xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
    sync();
}

std::vector<xcb_window_t> X11TestClient::children(xcb_window_t window) {
    ReplyPtr<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
    if (!tree) return {};
    const xcb_window_t* list = xcb_query_tree_children(tree.reply);
    return std::vector<xcb_window_t>(list, list + xcb_query_tree_children_length(tree.reply));
}

bool X11TestClient::rootPosition(xcb_window_t window, int& x, int& y) {
    ReplyPtr<xcb_translate_coordinates_reply_t> r(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, rootWindow, 0, 0), nullptr));
    if (!r) return false;
    x = r->dst_x;
    y = r->dst_y;
    return true;
}

bool X11TestClient::size(xcb_window_t window, int& width, int& height) {
    ReplyPtr<xcb_get_geometry_reply_t> g(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    if (!g) return false;
    width = g->width;
    height = g->height;
    return true;
}

WindowPixels X11TestClient::grab(xcb_window_t window) {
    WindowPixels pixels;
    int width = 0, height = 0;
    if (!size(window, width, height)) return pixels;
    ReplyPtr<xcb_get_image_reply_t> image(xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                      static_cast<uint16_t>(width), static_cast<uint16_t>(height), ~0u),
        nullptr));
    // A 24-bit depth server sends 32 bits per pixel, 0x00RRGGBB in the client's byte order.
    if (!image || image->depth < 24) return pixels;
    const auto length = xcb_get_image_data_length(image.reply);
    if (length < width * height * 4) return pixels;
    const auto* data = reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(image.reply));
    pixels.width = width;
    pixels.height = height;
    pixels.argb.resize(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < pixels.argb.size(); ++i) pixels.argb[i] = 0xff000000u | (data[i] & 0xffffffu);
    return pixels;
}

void X11TestClient::moveTo(int rootX, int rootY) {
    xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, rootWindow,
                        static_cast<int16_t>(rootX), static_cast<int16_t>(rootY), 0);
    sync();
}

bool X11TestClient::moveInWindow(xcb_window_t window, int x, int y) {
    int wx = 0, wy = 0;
    if (!rootPosition(window, wx, wy)) return false;
    moveTo(wx + x, wy + y);
    return true;
}

void X11TestClient::button(int number, bool press) {
    xcb_test_fake_input(connection, press ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE,
                        static_cast<uint8_t>(number), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    sync();
}

void X11TestClient::click(int number) {
    button(number, true);
    button(number, false);
}

void X11TestClient::key(xcb_keycode_t keycode, bool press) {
    xcb_test_fake_input(connection, press ? XCB_KEY_PRESS : XCB_KEY_RELEASE, keycode,
                        XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    sync();
}

xcb_keycode_t X11TestClient::keycodeFor(std::uint32_t keysym, bool& needsShift) {
    needsShift = false;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    ReplyPtr<xcb_get_keyboard_mapping_reply_t> map(xcb_get_keyboard_mapping_reply(
        connection,
        xcb_get_keyboard_mapping(connection, setup->min_keycode, static_cast<uint8_t>(count)),
        nullptr));
    if (!map) return 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.reply);
    const int perCode = map->keysyms_per_keycode;
    for (int code = 0; code < count; ++code) {
        for (int level = 0; level < perCode && level < 2; ++level) {
            if (syms[code * perCode + level] == keysym) {
                needsShift = level == 1;
                return static_cast<xcb_keycode_t>(setup->min_keycode + code);
            }
        }
    }
    return 0;
}

bool X11TestClient::typeText(const std::string& text) {
    bool unused = false;
    const xcb_keycode_t shift = keycodeFor(kShiftKeysym, unused);
    for (const char c : text) {
        // Latin-1 characters are their own key symbols; newline is Return.
        const std::uint32_t keysym = c == '\n' ? 0xff0d : static_cast<unsigned char>(c);
        bool needsShift = false;
        const xcb_keycode_t code = keycodeFor(keysym, needsShift);
        if (code == 0 || (needsShift && shift == 0)) return false;
        if (needsShift) key(shift, true);
        key(code, true);
        key(code, false);
        if (needsShift) key(shift, false);
    }
    return true;
}

bool X11TestClient::remapKey(xcb_keycode_t keycode, const std::vector<std::uint32_t>& keysyms) {
    const xcb_setup_t* setup = xcb_get_setup(connection);
    ReplyPtr<xcb_get_keyboard_mapping_reply_t> map(xcb_get_keyboard_mapping_reply(
        connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, 1), nullptr));
    if (!map || keysyms.empty()) return false;
    const size_t perCode = std::max<size_t>(map->keysyms_per_keycode, keysyms.size());
    std::vector<xcb_keysym_t> row(perCode, 0);
    std::copy(keysyms.begin(), keysyms.end(), row.begin());
    xcb_void_cookie_t cookie = xcb_change_keyboard_mapping_checked(
        connection, 1, keycode, static_cast<uint8_t>(perCode), row.data());
    xcb_generic_error_t* error = xcb_request_check(connection, cookie);
    std::free(error);
    return error == nullptr;
}

void X11TestClient::sync() {
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

}  // namespace testsupport
