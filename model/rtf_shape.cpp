/*
 * Counts the live picture records in a process-wide atomic and builds the non-owning pointer view
 * that a page takes of the captured object list.
 */
#include "model/rtf_shape.h"

#include <atomic>

namespace malvo {

namespace {

std::atomic<int32_t> g_livePictures{0};

}  // namespace

CRtfImage::CRtfImage() : CRtfShpObject(kShapePicture) { ++g_livePictures; }

CRtfImage::~CRtfImage() { --g_livePictures; }

int32_t CRtfImage::LiveCount() { return g_livePictures.load(); }

std::vector<CRtfShpObject*> ViewOf(const CGraphicObjectList& objects) {
  std::vector<CRtfShpObject*> view;
  view.reserve(objects.size());
  // The pointers stay valid only while the list owns the objects.
  for (const auto& object : objects) view.push_back(object.get());
  return view;
}

}  // namespace malvo
