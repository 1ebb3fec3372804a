/*
 * Constructs the structure checker from one of three line sources: a line store, a filled table or
 * the lines that a run's walkers share. Each constructor moves its source, the sink and the stop
 * token into StructureWalker and copies the two settings into const members, so the grammar and
 * the GEDCOM-L release stay fixed for the object's life.
 */
#include "checks/GEDCOMStrukturen.h"

GEDCOMStrukturen::GEDCOMStrukturen(kvr::LineStore lines, kvr::CheckSettings settings,
                                   std::shared_ptr<kvr::MessageSink> sink, std::stop_token stop)
    : StructureWalker(std::move(lines), std::move(sink), std::move(stop)),
      GEDCOM551(settings.GEDCOM551), GEDCOM_L_Release(settings.GEDCOM_L_Release) {}

GEDCOMStrukturen::GEDCOMStrukturen(std::shared_ptr<const kvr::LineOutline> table,
                                   kvr::CheckSettings settings,
                                   std::shared_ptr<kvr::MessageSink> sink, std::stop_token stop)
    : StructureWalker(std::move(table), std::move(sink), std::move(stop)),
      GEDCOM551(settings.GEDCOM551), GEDCOM_L_Release(settings.GEDCOM_L_Release) {}

GEDCOMStrukturen::GEDCOMStrukturen(kvr::WalkLines walk, kvr::CheckSettings settings,
                                   std::shared_ptr<kvr::MessageSink> sink, std::stop_token stop)
    : StructureWalker(std::move(walk), std::move(sink), std::move(stop)),
      GEDCOM551(settings.GEDCOM551), GEDCOM_L_Release(settings.GEDCOM_L_Release) {}

GEDCOMStrukturen::~GEDCOMStrukturen() = default;
