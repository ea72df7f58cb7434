/*
 * Answers the capability and format queries of the software renderer from fixed values and creates
 * its devices. The sink and desktop mode given to the factory are kept in the Api object, and each
 * new device gets its own copy of the sink.
 */
#include "platform/gr/soft_api.h"

#include "platform/gr/soft_device.h"

namespace plat::gr {
namespace {

class SoftApi final : public Api {
public:
  SoftApi(PresentSink sink, DisplayMode desktop) : sink_(std::move(sink)), desktop_(desktop) {}

  HResult adapterDisplayMode(DisplayMode* out) override {
    if (!out) return kErrInvalidCall;
    *out = desktop_;
    return kOk;
  }
  HResult deviceCaps(Caps* out) override {
    if (!out) return kErrInvalidCall;
    *out = {kTexCapsAlpha, kTexOpCapsModulate | kTexOpCapsAdd, 8192, 8192};
    return kOk;
  }
  HResult checkDeviceFormat(Format, std::uint32_t, std::uint32_t resourceType, Format check) override {
    if (resourceType != kResourceTexture) return kErrNotAvailable;
    // The same two 32-bit formats that SoftDevice::createTexture accepts; the adapter format and
    // usage play no part.
    return check == kFmtA8R8G8B8 || check == kFmtX8R8G8B8 ? kOk : kErrNotAvailable;
  }
  HResult createDevice(WindowHandle, std::uint32_t, const PresentParams& params,
                       std::unique_ptr<Device>* out) override {
    if (!out) return kErrInvalidCall;
    // Either format gets the same 32-bit back buffer. On refusal *out is left as it was.
    if (params.backBufferFormat != kFmtX8R8G8B8 && params.backBufferFormat != kFmtA8R8G8B8)
      return kErrNotAvailable;
    *out = std::make_unique<SoftDevice>(params, sink_);
    return kOk;
  }

private:
  PresentSink sink_;
  DisplayMode desktop_;
};

}  // namespace

std::unique_ptr<Api> createSoftwareApi(PresentSink sink, DisplayMode desktop) {
  return std::make_unique<SoftApi>(std::move(sink), desktop);
}

}  // namespace plat::gr
