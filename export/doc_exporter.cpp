/*
 * Gives every exporter a default ConvertAll: converts the items in turn through ConvertRtfToDoc,
 * stopping early when asked.
 */
#include "export/doc_exporter.h"

namespace malvo {

void IDocExporter::ConvertAll(std::vector<DocExportItem>& items, const std::atomic<int32_t>* stop) {
  for (DocExportItem& item : items) {
    if (stop != nullptr && *stop != 0) break;
    item.message.clear();
    item.done = ConvertRtfToDoc(item.rtfPath, item.docPath, item.message);
  }
}

}  // namespace malvo
