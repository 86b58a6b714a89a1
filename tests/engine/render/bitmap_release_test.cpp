/*
 * Checks that a picture loaded from a file can drop its decoded pixels and get them back by
 * decoding the file again, while a picture changed by code keeps them. The tests release pixels
 * directly, let a render device release them after uploading a texture, or put off the first
 * decode until something reads. Known pixels are compared byte by byte, and captured log lines
 * show that a failed decode is reported once and not repeated. The fixture closes the current
 * graphics device around each test, because that device decides whether sprites decode at load.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "engine/render/bitmap.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/null_render_device.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/sdl_render_device.hpp"
#include "engine/render/sprite.hpp"
#include "engine/res/resources.hpp"
#include "tests/support/engine_fixture.hpp"

namespace {

using namespace engine;
namespace fs = std::filesystem;
using testing_support::LogCapture;
using testing_support::testData;

// The size of patch.png. At 4 bytes a pixel this makes 4 * 3 * 4 = 48 bytes, the length of kPatch.
constexpr int kW = 4;
constexpr int kH = 3;

// What tests/data/render/Pictures/patch.png decodes to, row by row.
const std::vector<std::uint8_t> kPatch = {
    255, 0,   0,  255, 0,   255, 0,   255, 0,   0, 255, 255, 255, 255, 255, 255,  //
    10,  20,  30, 255, 200, 100, 50,  255, 0,   0, 0,   255, 128, 128, 128, 255,  //
    255, 255, 0,  255, 0,   255, 255, 255, 255, 0, 255, 255, 40,  80,  160, 128,  //
};

// The const reference matters: it picks the reading form of pixels(), which brings released pixels
// back but leaves the picture releasable. Through a non-const Bitmap the same call counts as a
// possible write.
std::vector<std::uint8_t> bytesOf(const Bitmap& b) {
  const std::uint8_t* p = b.pixels();
  return {p, p + static_cast<std::size_t>(b.width()) * b.height() * 4};
}

// Only lines that begin with "error" count: rfind with position 0 can match nowhere but at the
// start, so the word further along a line is ignored.
int errorLines(const LogCapture& log) {
  int n = 0;
  for (const auto& l : log.lines())
    if (l.rfind("error", 0) == 0) ++n;
  return n;
}

// Gives each test a fresh folder for files it may damage, and starts and ends with no current
// graphics device.
class BitmapReleaseTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    dir_ = testing_support::freshTestFolder("splash-bitmap");
    // Whether sprites decode at load depends on the device another test may have left.
    Graphics::close();
  }
  void TearDown() override {
    // The device is closed while the engine set up by the base class is still there; the folder
    // goes last.
    Graphics::close();
    EngineTest::TearDown();
    Screen::reset();
    fs::remove_all(dir_);
  }
  // A copy of patch.png the test may delete or overwrite.
  fs::path patchCopy() {
    // Overwriting lets a test ask for a good copy again in each round of a loop, always at the
    // same path.
    fs::path file = dir_ / "patch.png";
    fs::copy_file(testData("render/Pictures/patch.png"), file,
                  fs::copy_options::overwrite_existing);
    return file;
  }

  // A file of these bytes in the test's folder.
  fs::path write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    fs::path file = dir_ / name;
    // The stream is flushed and closed when the function returns, so the caller can load the file
    // straight away.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return file;
  }

  fs::path dir_;
};

// The encoded file as it lies on disk, not its decoded pixels; kPatch holds those.
std::vector<std::uint8_t> patchBytes() {
  std::ifstream in(testData("render/Pictures/patch.png"), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// patch.png with the bytes from `at` on replaced by `with`.
std::vector<std::uint8_t> patchWith(std::size_t at, std::vector<std::uint8_t> with) {
  // The copy replaces bytes in place and never lengthens the file, so `at` plus the size of `with`
  // must stay within it.
  auto bytes = patchBytes();
  std::copy(with.begin(), with.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
  return bytes;
}

TEST_F(BitmapReleaseTest, ReleasedFilePictureReadsBackTheSamePixels) {
  auto image = Bitmap::load(testData("render/Pictures/patch.png"));
  ASSERT_TRUE(image);
  ASSERT_EQ(bytesOf(*image), kPatch);
  // Both must survive a release: a changed version would make the picture look edited, although
  // its content is the same.
  const auto id = image->id();
  const auto version = image->version();

  // Every kind of read brings the same pixels back, whichever comes first after a release.
  const std::pair<const char*, std::function<void(const Bitmap&)>> readers[] = {
      {"pixels()", [](const Bitmap& b) { EXPECT_EQ(bytesOf(b), kPatch); }},
      {"pixel(x, y)",
       [](const Bitmap& b) {
         // Pixel (1, 1) starts at byte (1 * 4 + 1) * 4 = 20 of kPatch, which reads 200, 100, 50,
         // 255. Pixel (3, 2) starts at byte 44, the last one and the only one that is not opaque.
         EXPECT_EQ(b.pixel(1, 1), (Color{200 / 255.0f, 100 / 255.0f, 50 / 255.0f, 1}));
         EXPECT_EQ(b.pixel(3, 2), (Color{40 / 255.0f, 80 / 255.0f, 160 / 255.0f, 128 / 255.0f}));
         EXPECT_EQ(bytesOf(b), kPatch);
       }},
  };
  for (const auto& [what, read] : readers) {
    SCOPED_TRACE(what);
    // Released anew in each round, so the reader under test is the one that has to trigger the
    // decode. The size, id and version are read before it and must not need the pixels.
    ASSERT_TRUE(image->releasePixels());
    EXPECT_FALSE(image->pixelsLoaded());
    EXPECT_EQ(image->width(), kW);
    EXPECT_EQ(image->height(), kH);
    EXPECT_EQ(image->id(), id);
    EXPECT_EQ(image->version(), version);
    read(*image);
    EXPECT_TRUE(image->pixelsLoaded());
  }
}

TEST_F(BitmapReleaseTest, PicturesWrittenByCodeKeepTheirPixels) {
  const Color kGreen{0, 1, 0, 1};
  struct Case {
    const char* what;
    std::function<std::shared_ptr<Bitmap>()> make;
    int x, y;
    Color expected;
  };
  // Returns a new picture straight from the file, which could still be released; the cases below
  // then write to it in different ways.
  auto loaded = [] { return Bitmap::load(testData("render/Pictures/patch.png")); };
  const Case cases[] = {
      {"made in memory",
       [&] {
         auto b = std::make_shared<Bitmap>(kW, kH);
         b->fill(kGreen);
         return b;
       },
       0, 0, kGreen},
      {"file picture after setPixel",
       [&] {
         auto b = loaded();
         b->setPixel(2, 1, kGreen);
         return b;
       },
       2, 1, kGreen},
      {"file picture after fill",
       [&] {
         auto b = loaded();
         b->fill(kGreen);
         return b;
       },
       3, 2, kGreen},
      {"file picture after resize",
       [&] {
         auto b = loaded();
         // Even a resize to the same size clears the picture: pixel (0, 0) is red in the file and
         // transparent afterwards.
         b->resize(kW, kH);
         return b;
       },
       0, 0, Color{0, 0, 0, 0}},
      {"file picture written through pixels() and touched()",
       [&] {
         auto b = loaded();
         // Four bytes are one pixel, so this clears only (0, 0).
         std::memset(b->pixels(), 0, 4);
         b->touched();
         return b;
       },
       0, 0, Color{0, 0, 0, 0}},
      {"file picture written through pixels() without touched()",
       [&] {
         auto b = loaded();
         // Handing out writable pixels has to be enough by itself to keep them, because the
         // picture cannot see what is written through the pointer. Releasing it here would bring
         // the red pixel back from the file and lose the change.
         std::memset(b->pixels(), 0, 4);
         return b;
       },
       0, 0, Color{0, 0, 0, 0}},
      {"file picture released, then filled",
       [&] {
         auto b = loaded();
         // The write arrives while no pixels are held, and must both bring back a buffer and end
         // the picture's tie to its file.
         EXPECT_TRUE(b->releasePixels());
         b->fill(kGreen);
         return b;
       },
       1, 2, kGreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto b = c.make();
    ASSERT_TRUE(b);
    // A refused release returns false and leaves the pixels as they are; decoding the file again
    // could not restore what code has written.
    EXPECT_FALSE(b->releasePixels());
    EXPECT_TRUE(b->pixelsLoaded());
    EXPECT_EQ(b->pixel(c.x, c.y), c.expected);
  }
}

TEST_F(BitmapReleaseTest, UnreadableFileOnReloadGivesOneLineAndTransparentPixelsOfTheSameSize) {
  const std::pair<const char*, std::function<void(const fs::path&)>> breakages[] = {
      {"file removed", [](const fs::path& f) { fs::remove(f); }},
      {"file replaced by a picture of another size",
       [](const fs::path& f) {
         // This file decodes without trouble, but its pixels would not fit the width and height
         // already given out, so it has to count as unreadable too.
         fs::copy_file(testData("render/Pictures/other_size.png"), f,
                       fs::copy_options::overwrite_existing);
       }},
      {"file no longer a picture",
       [](const fs::path& f) {
         // A directory under the same name: the path still exists, but there is no picture to read
         // from it.
         fs::remove(f);
         fs::create_directory(f);
       }},
  };
  for (const auto& [what, breakFile] : breakages) {
    SCOPED_TRACE(what);
    fs::path file = patchCopy();
    auto image = Bitmap::load(file);
    ASSERT_TRUE(image);
    const auto version = image->version();
    ASSERT_TRUE(image->releasePixels());
    breakFile(file);

    // Opened only after the file is broken, so it holds just what the reload says.
    LogCapture log;
    // The first read after the release, and so the one that tries the file and fails.
    EXPECT_EQ(image->pixel(0, 0), (Color{0, 0, 0, 0}));
    EXPECT_EQ(bytesOf(*image), std::vector<std::uint8_t>(kW * kH * 4, 0));
    EXPECT_EQ(image->width(), kW);
    EXPECT_EQ(image->height(), kH);
    EXPECT_EQ(image->version(), version) << "textures made from the good file stay";
    EXPECT_EQ(errorLines(log), 1) << log.joined();
    EXPECT_TRUE(log.contains(file.string())) << log.joined();
    // The stand-in pixels stay: no second decode, no second line.
    EXPECT_FALSE(image->releasePixels());
    image->pixels();
    EXPECT_EQ(errorLines(log), 1) << log.joined();
    // By now the path may be missing, a file or a directory. remove_all copes with each of them
    // and clears the way for the next patchCopy.
    fs::remove_all(file);
  }
}

TEST_F(BitmapReleaseTest, ReleasedPictureSavesTheSamePng) {
  auto image = Bitmap::load(testData("render/Pictures/patch.png"));
  ASSERT_TRUE(image);
  // Saving has to bring the pixels back by itself; nothing reads them between the release and the
  // save.
  ASSERT_TRUE(image->releasePixels());
  fs::path out = dir_ / "saved.png";
  ASSERT_TRUE(image->savePng(out));
  auto back = Bitmap::load(out);
  ASSERT_TRUE(back);
  EXPECT_EQ(bytesOf(*back), kPatch);
}

// A quad over the whole offscreen device showing the whole picture.
void drawWhole(RenderDevice& device, const Bitmap& image) {
  // The texture coordinates grow along with x and y, from (0, 0) at the origin to (1, 1) at (w,
  // h). On a device of the picture's own size each picture pixel therefore covers exactly one
  // device pixel, which allows comparing bytes. The two triangles share the diagonal from corner 0
  // to corner 2.
  const float w = static_cast<float>(device.width()), h = static_cast<float>(device.height());
  const Vertex quad[4] = {{{0, h}, {1, 1, 1, 1}, {0, 1}},
                          {{w, h}, {1, 1, 1, 1}, {1, 1}},
                          {{w, 0}, {1, 1, 1, 1}, {1, 0}},
                          {{0, 0}, {1, 1, 1, 1}, {0, 0}}};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  device.drawTriangles(&image, quad, 4, indices, 6);
}

// The frame after drawing `image` (or nothing) over black, as bytes.
std::vector<std::uint8_t> drawFrame(SdlRenderDevice& device, const Bitmap* image) {
  device.beginFrame({0, 0, 0, 1});
  if (image) drawWhole(device, *image);
  device.endFrame();
  // Starts out empty; readPixels gives it the size and content of the finished frame.
  Bitmap shot;
  EXPECT_TRUE(device.readPixels(shot));
  return bytesOf(shot);
}

// The opaque pixels of patch.png, which show unchanged over black.
void expectPatchShown(const std::vector<std::uint8_t>& frame) {
  ASSERT_EQ(frame.size(), kPatch.size());
  // The loop stops before the last 4 bytes, at index 43 of 48: that pixel has alpha 128 and is
  // blended with the black behind it, so its colour differs from the file.
  for (std::size_t i = 0; i + 4 < frame.size(); ++i)
    EXPECT_EQ(frame[i], kPatch[i]) << "byte " << i;
}

TEST_F(BitmapReleaseTest, DeviceLetsAnUploadedFilePictureGoAndUploadsItAgainWhenNeeded) {
  auto device = SdlRenderDevice::openOffscreen(kW, kH);
  ASSERT_TRUE(device);
  fs::path file = patchCopy();
  auto image = Bitmap::load(file);
  ASSERT_TRUE(image);

  // The first draw uploads the picture as a texture, after which the device releases the pixels.
  expectPatchShown(drawFrame(*device, image.get()));
  EXPECT_FALSE(image->pixelsLoaded()) << "the texture holds the picture now";
  expectPatchShown(drawFrame(*device, image.get()));
  EXPECT_FALSE(image->pixelsLoaded()) << "drawing from the texture needs no pixels";

  // Unused long enough, the texture goes; the next draw decodes the file for a new one.
  for (int i = 0; i < 400; ++i)
    drawFrame(*device, nullptr);
  // Only a decoded picture can be uploaded, so a right frame here shows that the file was read
  // again; the pixels are then released as after the first upload.
  expectPatchShown(drawFrame(*device, image.get()));
  EXPECT_FALSE(image->pixelsLoaded());

  // Written by code: uploaded again with the change, and kept.
  image->setPixel(0, 0, {0, 0, 1, 1});
  // The texture made before the change is out of date, so this draw must upload again. The first 4
  // bytes of the frame are pixel (0, 0), now blue instead of red.
  auto frame = drawFrame(*device, image.get());
  EXPECT_EQ((std::vector<std::uint8_t>(frame.begin(), frame.begin() + 4)),
            (std::vector<std::uint8_t>{0, 0, 255, 255}));
  // The picture no longer matches its file, so the device has to leave the pixels in place after
  // the upload.
  EXPECT_TRUE(image->pixelsLoaded());
}

TEST_F(BitmapReleaseTest, DeviceDrawsALostFileTransparentAfterOneLine) {
  auto device = SdlRenderDevice::openOffscreen(kW, kH);
  ASSERT_TRUE(device);
  fs::path file = patchCopy();
  auto image = Bitmap::load(file);
  ASSERT_TRUE(image);
  // This upload leaves the texture as the only copy of the picture besides the file.
  drawFrame(*device, image.get());
  ASSERT_FALSE(image->pixelsLoaded());
  // Losing the file does no harm while the texture lives. The empty frames that follow make the
  // device drop it, so that the next draw has to go back to the missing file.
  fs::remove(file);
  for (int i = 0; i < 400; ++i)
    drawFrame(*device, nullptr);

  LogCapture log;
  auto frame = drawFrame(*device, image.get());
  for (int i = 0; i < 3; ++i)
    frame = drawFrame(*device, image.get());
  // Four draws, one line: the failed decode leaves transparent pixels behind, and later draws use
  // those without trying the file again.
  EXPECT_EQ(errorLines(log), 1) << log.joined();
  for (std::size_t i = 0; i < frame.size(); i += 4)
    EXPECT_EQ(frame[i] + frame[i + 1] + frame[i + 2], 0) << "pixel " << i / 4 << " shows black";
  EXPECT_EQ(image->width(), kW);
  EXPECT_EQ(image->height(), kH);
}

TEST_F(BitmapReleaseTest, PreloadedSpriteStaysDecodedUntilDrawn) {
  Resources::addOverlayRoot(testData("render"));
  Sprite::registerResourceKind();
  EXPECT_GE(Resources::preload<Sprite>("Pictures"), 1u);
  auto sprite = Resources::load<Sprite>("Pictures/patch");
  ASSERT_TRUE(sprite && sprite->image);
  // No graphics device is set here, so the sprite is decoded while loading and nothing has
  // released it yet.
  EXPECT_TRUE(sprite->image->pixelsLoaded()) << "preloading pays the decoding ahead";

  // Drawn on directly and never made the current device, so it has no part in how the sprite was
  // loaded.
  auto device = SdlRenderDevice::openOffscreen(kW, kH);
  ASSERT_TRUE(device);
  expectPatchShown(drawFrame(*device, sprite->image.get()));
  EXPECT_FALSE(sprite->image->pixelsLoaded());
}

TEST_F(BitmapReleaseTest, DeferredPngHasItsSizeAtOnceAndDecodesOnFirstRead) {
  auto now = Bitmap::load(testData("render/Pictures/patch.png"));
  ASSERT_TRUE(now);
  // Opened after the ordinary load, so it covers only the deferred one, which must stay silent
  // through its decode as well.
  LogCapture log;
  auto image = Bitmap::load(testData("render/Pictures/patch.png"), Bitmap::Decode::whenRead);
  ASSERT_TRUE(image);
  EXPECT_FALSE(image->pixelsLoaded());
  EXPECT_EQ(image->width(), kW);
  EXPECT_EQ(image->height(), kH);
  EXPECT_GT(image->version(), 0u) << "a device must see it as a picture to upload";
  const auto version = image->version();
  // The first read of the deferred picture, and so the point where its file is decoded. The
  // version must not change through it, or a device would take the decode for an edit.
  EXPECT_EQ(bytesOf(*image), bytesOf(*now));
  EXPECT_EQ(bytesOf(*image), kPatch);
  EXPECT_TRUE(image->pixelsLoaded());
  EXPECT_EQ(image->version(), version);
  EXPECT_TRUE(log.lines().empty()) << log.joined();
  // Still its file's picture: it may go again like any loaded one.
  EXPECT_TRUE(image->releasePixels());
  EXPECT_EQ(bytesOf(*image), kPatch);
}

TEST_F(BitmapReleaseTest, DeferredPngWhoseBodyCannotBeReadGivesOneLineAndTransparentPixels) {
  // The signature and the IHDR chunk with its checksum are the first 33 bytes.
  auto header = patchBytes();
  // 8 bytes of signature, then the chunk's length (4), type (4), data (13) and checksum (4) make
  // 33. That is enough to learn the size, but there are no pixels behind it.
  header.resize(33);
  auto corrupt = header;
  for (char c : std::string("this is no picture data"))
    corrupt.push_back(static_cast<std::uint8_t>(c));
  struct Case {
    const char* what;
    std::function<fs::path()> make;
    // Set where the file is good when loaded and has to vanish before the first read; the other
    // two files are bad from the start.
    bool removedAfterLoad;
  };
  const Case cases[] = {
      {"header only", [&] { return write("header.png", header); }, false},
      {"body not picture data", [&] { return write("corrupt.png", corrupt); }, false},
      {"removed before the first read", [&] { return patchCopy(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path file = c.make();
    LogCapture log;
    auto image = Bitmap::load(file, Bitmap::Decode::whenRead);
    // The load succeeds in every case, because it needs only the header; the damage shows up at
    // the first read.
    ASSERT_TRUE(image);
    EXPECT_TRUE(log.lines().empty()) << "nothing decoded yet: " << log.joined();
    EXPECT_EQ(image->width(), kW);
    EXPECT_EQ(image->height(), kH);
    if (c.removedAfterLoad) fs::remove(file);

    // The size promised by the header is kept, so the transparent pixels fill 4 x 3 and callers
    // that used the width and height stay right.
    EXPECT_EQ(bytesOf(*image), std::vector<std::uint8_t>(kW * kH * 4, 0));
    EXPECT_EQ(errorLines(log), 1) << log.joined();
    EXPECT_TRUE(log.contains(file.string())) << log.joined();
    image->pixel(1, 1);
    EXPECT_FALSE(image->releasePixels());
    EXPECT_EQ(errorLines(log), 1) << "no second decode: " << log.joined();
  }
}

TEST_F(BitmapReleaseTest, DeferredLoadOfAFileWithoutAUsablePngHeaderDecodesAtOnce) {
  // Makes a valid picture that is not a PNG: with no PNG header to take the size from, it has to
  // be decoded at load, and must succeed.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_TRUE(surface);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 10, 200, 30, 255));
  fs::path bmp = dir_ / "picture.bmp";
  ASSERT_EQ(SDL_SaveBMP(surface, bmp.string().c_str()), 0) << SDL_GetError();
  SDL_FreeSurface(surface);

  auto signature = patchBytes();
  // 20 bytes end just after the width, so the height is missing.
  signature.resize(20);
  // The offsets used below follow the PNG layout: signature at 0, chunk length at 8, chunk type at
  // 12, width at 16 and height at 20, with numbers stored high byte first. The length becomes 14
  // where 13 is required, and the height 0x4001, which is 16385.
  struct Case {
    const char* what;
    fs::path file;
    bool loads;
  };
  // Each header change also spoils the chunk's checksum, so a decode now fails too.
  const Case cases[] = {
      {"not a picture", write("text.png", {'h', 'e', 'l', 'l', 'o'}), false},
      {"cut inside the header", write("cut.png", signature), false},
      {"wrong signature", write("signature.png", patchWith(1, {'X'})), false},
      {"first chunk not IHDR", write("chunk.png", patchWith(12, {'I', 'D', 'A', 'T'})), false},
      {"wrong IHDR length", write("length.png", patchWith(8, {0, 0, 0, 14})), false},
      {"zero width", write("zero.png", patchWith(16, {0, 0, 0, 0})), false},
      {"absurd height", write("tall.png", patchWith(20, {0, 0, 0x40, 0x01})), false},
      {"missing", dir_ / "missing.png", false},
      {"another format", bmp, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> nowLines;
    std::shared_ptr<Bitmap> now;
    {
      // The inner block ends this capture before the next one starts, so the lines of the two
      // loads stay apart.
      LogCapture log;
      now = Bitmap::load(c.file);
      nowLines = log.lines();
    }
    LogCapture log;
    auto image = Bitmap::load(c.file, Bitmap::Decode::whenRead);
    // Asking for a late decode must not change what is reported: the fallback gives the same
    // lines, and the same success or failure, as the ordinary load.
    EXPECT_EQ(log.lines(), nowLines) << "the same as a load that decodes now";
    ASSERT_EQ(static_cast<bool>(image), c.loads);
    ASSERT_EQ(static_cast<bool>(now), c.loads);
    if (!c.loads) {
      EXPECT_EQ(errorLines(log), 1) << log.joined();
      EXPECT_TRUE(log.contains(c.file.string())) << log.joined();
      // There is no picture to look at, and the pointers are null.
      continue;
    }
    EXPECT_TRUE(image->pixelsLoaded());
    EXPECT_EQ(image->width(), kW);
    EXPECT_EQ(bytesOf(*image), bytesOf(*now));
  }
}

TEST_F(BitmapReleaseTest, SpritesDecodeWhenReadOnlyOnADeviceThatKeepsNoPixels) {
  Resources::addOverlayRoot(testData("render"));
  Sprite::registerResourceKind();
  struct Case {
    const char* what;
    // Makes the device only when its case runs, so that no two of them are open at once. A null
    // result stands for having no device.
    std::function<std::unique_ptr<RenderDevice>()> device;
    bool decodedAtLoad;
  };
  const Case cases[] = {
      {"no device", [] { return nullptr; }, true},
      {"device keeping no pixels", [] { return std::make_unique<NullRenderDevice>(kW, kH); },
       false},
      {"device keeping pixels", [] { return SdlRenderDevice::openOffscreen(kW, kH); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this, the sprite from the previous case could be returned from the cache, and its
    // decoding would reflect the previous device.
    Resources::clearCache();
    auto device = c.device();
    if (device)
      Graphics::setDevice(std::move(device), false);
    else
      Graphics::close();
    auto sprite = Resources::load<Sprite>("Pictures/patch");
    ASSERT_TRUE(sprite && sprite->image);
    // Checked before bytesOf, which would decode the picture and hide the difference.
    EXPECT_EQ(sprite->image->pixelsLoaded(), c.decodedAtLoad);
    EXPECT_EQ(sprite->rect.width, static_cast<float>(kW));
    // Whenever the decode takes place, the pixels read are the same.
    EXPECT_EQ(bytesOf(*sprite->image), kPatch);
  }
}

}  // namespace
